# What a Debian system expects beside the two programs, and the package that carries them
# (`cpack -G DEB` in the build folder; scripts/package builds and checks it): icons at every
# size, AppStream metainfo, manual pages generated from the programs' --help, shell completion,
# the licence and the changelog.
include(GNUInstallDirs)

foreach(size 16 24 32 48 64 128 256)
  install(FILES "${PROJECT_SOURCE_DIR}/data/linux/icons/vantor-${size}.png"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME vantor.png)
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/data/linux/io.github.vantor.Vantor.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${PROJECT_SOURCE_DIR}/data/completion/vantor-cli.bash"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME vantor-cli)
install(FILES "${PROJECT_SOURCE_DIR}/data/completion/_vantor-cli"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES "${PROJECT_SOURCE_DIR}/data/debian/copyright"
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Generated: the manual pages and the compressed changelog (not in the sanitizer builds, whose
# programs are not for installing).
find_program(HELP2MAN help2man)
if(HELP2MAN AND NOT CMAKE_CROSSCOMPILING AND NOT VANTOR_SANITIZE AND NOT VANTOR_TSAN
   AND NOT VANTOR_FUZZ)
  set(man "${CMAKE_BINARY_DIR}/man")
  add_custom_command(OUTPUT "${man}/vantor-cli.1.gz"
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vantor-cli> -DSUBCOMMANDS=ON
            "-DNAME=batch work on NPK archives, mix plans and IMG sprites"
            -DOUT=${man}/vantor-cli.1.gz -P "${PROJECT_SOURCE_DIR}/cmake/man_pages.cmake"
    DEPENDS vantor-cli "${PROJECT_SOURCE_DIR}/cmake/man_pages.cmake" VERBATIM)
  set(pages "${man}/vantor-cli.1.gz")
  if(TARGET vantor)
    add_custom_command(OUTPUT "${man}/vantor.1.gz"
      COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vantor>
              "-DNAME=editor of NPK archives, mix plans and IMG sprites"
              -DOUT=${man}/vantor.1.gz -P "${PROJECT_SOURCE_DIR}/cmake/man_pages.cmake"
      DEPENDS vantor "${PROJECT_SOURCE_DIR}/cmake/man_pages.cmake" VERBATIM)
    list(APPEND pages "${man}/vantor.1.gz")
  endif()
  add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/changelog.gz"
    COMMAND gzip -9nc "${PROJECT_SOURCE_DIR}/data/debian/changelog" > changelog.gz
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}" DEPENDS "${PROJECT_SOURCE_DIR}/data/debian/changelog")
  add_custom_target(man_pages ALL DEPENDS ${pages} "${CMAKE_BINARY_DIR}/changelog.gz")
  install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES "${CMAKE_BINARY_DIR}/changelog.gz" DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantor)
set(CPACK_PACKAGE_VENDOR "The Vantor developers")
set(CPACK_PACKAGE_CONTACT "The Vantor developers <vantor@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor of the sprite archives of a 2-D action game")
# The extended description; CPack puts the summary above it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Vantor opens the NPK archives of the game and the IMG sprites inside them,
shows their frames with their base points, compares and blends them, and edits
frames, DXT textures, palettes and colour schemes, names and order. Every edit
can be undone, and saving never damages the old file.

The package also holds vantor-cli, a command-line companion for batch work on
the same archives: listing, extraction, conversion, merging and search.")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/vantor/vantor")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries the programs link: Qt's platform plugins, without which no window opens.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-cjk | fonts-wqy-microhei")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
