# cmake --install: the programs, their manual pages (compressed, as Debian
# keeps them), the desktop entry and the icon; CPack makes a Debian package
# of the same files (cpack -G DEB in the build folder).
include(GNUInstallDirs)

# The demo goes where Debian keeps games (in everyone's PATH), the capture
# tool with the other programs.
set(ORVANTH_INSTALL_GAMESDIR games CACHE STRING "Where orvanth is installed, under the prefix")
install(TARGETS orvanth-capture RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET orvanth)
  install(TARGETS orvanth RUNTIME DESTINATION ${ORVANTH_INSTALL_GAMESDIR})
endif()

# Manual pages, kept in the tree as roff and installed gzipped.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(ORVANTH_MANUAL_PAGES "")
foreach(page docs/man/orvanth.6 docs/man/orvanth-capture.1)
  get_filename_component(name ${page} NAME)
  string(REGEX REPLACE ".*\\." "" section ${name})
  set(compressed ${PROJECT_BINARY_DIR}/man/${name}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${PROJECT_SOURCE_DIR}/${page} > ${compressed}
    DEPENDS ${PROJECT_SOURCE_DIR}/${page}
    VERBATIM)
  list(APPEND ORVANTH_MANUAL_PAGES ${compressed})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(orvanth-manual-pages ALL DEPENDS ${ORVANTH_MANUAL_PAGES})

if(TARGET orvanth-window)  # the desktop entry opens the window
  install(FILES dist/orvanth.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # The icon, written from the drawing the window shows: scalable, and as
  # pictures at the sizes desktops look for.
  set(ORVANTH_ICONS ${PROJECT_BINARY_DIR}/icons/hicolor)
  set(ORVANTH_ICON_FILES ${ORVANTH_ICONS}/scalable/apps/orvanth.svg)
  foreach(size 16 24 32 48 64 128 256)
    list(APPEND ORVANTH_ICON_FILES ${ORVANTH_ICONS}/${size}x${size}/apps/orvanth.png)
  endforeach()
  add_custom_command(
    OUTPUT ${ORVANTH_ICON_FILES}
    COMMAND orvanth-icon ${ORVANTH_ICONS}
    DEPENDS orvanth-icon
    VERBATIM)
  add_custom_target(orvanth-icon-files ALL DEPENDS ${ORVANTH_ICON_FILES})
  install(DIRECTORY ${ORVANTH_ICONS} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

# Debian's package documents: the copyright file and the changelog, gzipped.
set(ORVANTH_CHANGELOG ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${ORVANTH_CHANGELOG}
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${PROJECT_SOURCE_DIR}/dist/changelog > ${ORVANTH_CHANGELOG}
  DEPENDS ${PROJECT_SOURCE_DIR}/dist/changelog
  VERBATIM)
add_custom_target(orvanth-changelog ALL DEPENDS ${ORVANTH_CHANGELOG})
install(FILES dist/copyright ${ORVANTH_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/orvanth)
# What Debian's package checker is told to let pass, and why (in the file).
install(FILES dist/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
        RENAME orvanth)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvanth)
set(CPACK_PACKAGE_VENDOR "The Orvanth developers")
set(CPACK_PACKAGE_CONTACT "The Orvanth developers <orvanth@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time wireframe flight demo from the DOS era")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A craft of 45 red, depth-cued line segments floats in front of a viewer on\n"
  "a 320 x 200, 256-colour screen; you turn it, fly it away and move the\n"
  "viewer. Orvanth brings the PC along: an emulated display, palette, text\n"
  "screens, keyboard and clocks, shown in a window at the original pace of\n"
  "70.086 refreshes a second. orvanth-capture flies it headless from a key\n"
  "script and writes PNG frames, an animated GIF and the text screens.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
