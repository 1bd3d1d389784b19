# Each component of the core is a static library built from the .cpp files of one source folder,
# so a component and its tests build without the components that do not concern them.
#   vantor_component(NAME <target> DIR <folder under src/> [EXCLUDE <files>] [DEPS <targets>])
function(vantor_component)
  cmake_parse_arguments(C "" "NAME;DIR" "EXCLUDE;SOURCES;DEPS" ${ARGN})
  if(C_SOURCES)
    list(TRANSFORM C_SOURCES PREPEND "${PROJECT_SOURCE_DIR}/src/${C_DIR}/")
    set(sources ${C_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${C_DIR}/*.cpp")
    foreach(ex IN LISTS C_EXCLUDE)
      list(REMOVE_ITEM sources "${PROJECT_SOURCE_DIR}/src/${C_DIR}/${ex}")
    endforeach()
  endif()
  if(sources)
    add_library(${C_NAME} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${C_NAME} INTERFACE)  # a folder whose code is still to come
    set(scope INTERFACE)
  endif()
  target_include_directories(${C_NAME} ${scope} "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${C_NAME} ${scope} ${C_DEPS})
endfunction()

# Test code is built at -O1 with line tables only in the optimised builds: half the compile time
# of -O2 -g, and the tests run about as fast. The code under test keeps the build's own flags.
# g++ 12 at -O1 warns falsely that moved std::optional<QString> members may be uninitialised.
function(vantor_test_flags target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1 -g1>
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<CONFIG:RelWithDebInfo,Release>>:-Wno-maybe-uninitialized>)
endfunction()

# The heavy headers most tests include, parsed once per test program instead of once per file;
# with QT, the Qt headers the window tests share as well.
function(vantor_test_headers target)
  cmake_parse_arguments(H "QT" "" "" ${ARGN})
  set(headers <gtest/gtest.h> <algorithm> <filesystem> <functional> <map> <memory> <string>
              <vector>)
  if(H_QT)
    list(APPEND headers <QAction> <QApplication> <QComboBox> <QLineEdit> <QMenu> <QPushButton>
                        <QString> <QTimer> <QWidget>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# One test executable per folder of tests/, registered with CTest.
#   vantor_tests(DIR <folder under tests/> DEPS <targets>)
function(vantor_tests)
  cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${T_DIR}/*.cpp")
  # Tests that need POSIX (processes killed mid-write, a file cut short under its reader, the
  # $HOME and XDG folders) live in *_posix_test.cpp.
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "_posix_test\\.cpp$")
  endif()
  if(NOT sources)
    return()
  endif()
  set(target vantor_${T_DIR}_tests)
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${target} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Files the tests read live in the repository, under tests/data.
  target_compile_definitions(${target} PRIVATE
    VANTOR_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  # g++ 12 at -O3 warns falsely on inlined library code in the tests (std::vector inserts,
  # string concatenation, std::optional<QString>); -O2 and clang stay fully checked.
  target_compile_options(${target} PRIVATE
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<CONFIG:Release>>:-Wno-stringop-overflow -Wno-restrict -Wno-maybe-uninitialized>)
  vantor_test_flags(${target})
  if(T_DIR STREQUAL "ui")
    vantor_test_headers(${target} QT)
  else()
    vantor_test_headers(${target})
  endif()
  if(T_DIR STREQUAL "cli" OR T_DIR STREQUAL "ui")
    target_compile_definitions(${target} PRIVATE VANTOR_CLI="$<TARGET_FILE:vantor-cli>")
    add_dependencies(${target} vantor-cli)
    if(TARGET vantor)
      target_compile_definitions(${target} PRIVATE VANTOR_EDITOR="$<TARGET_FILE:vantor>")
      add_dependencies(${target} vantor)
    endif()
  endif()
  include(GoogleTest)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()
