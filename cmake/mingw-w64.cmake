# Cross-building for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64, POSIX threads):
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DVANTOR_MINGW_PREFIX=<prefix> ...
# The third-party libraries come from <prefix> (scripts/windows-deps builds them there); tests
# run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(VANTOR_MINGW_PREFIX "$ENV{VANTOR_MINGW_PREFIX}" CACHE PATH
    "where scripts/windows-deps installed the Windows builds of the libraries")
# The checks CMake compiles on its own read this file again: they get the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VANTOR_MINGW_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${VANTOR_MINGW_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config reads the Windows libraries' .pc files, never the system's.
if(VANTOR_MINGW_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} "${VANTOR_MINGW_PREFIX}/lib/pkgconfig")
endif()
# Programs link the C and C++ runtimes in, so that they run without MinGW's DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
find_program(VANTOR_WINE wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(VANTOR_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${VANTOR_WINE}")
endif()
