# SPDX-License-Identifier: Apache-2.0
# The Debian package (cpack -G DEB, or ./build.sh package): what
# cmake/Install.cmake installs, under the prefix /usr, with the settings file
# in /etc as a configuration file the package manager keeps the user's
# changes of. Dependencies on shared libraries are read from the programs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Hyperlink team")
set(CPACK_PACKAGE_CONTACT "Hyperlink team <hyperlinks@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drawing viewer with hyperlinks on drawing objects")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "tsqhost opens drawings (.tsq) and symbol files (.sym) of a small drafting\n"
  "program and runs a hyperlink command on them: pointing at an object shows\n"
  "its links as a cursor, a prompt and a tooltip; a click follows them to\n"
  "another drawing's sheet, a symbol file or a web page; a dialog adds, edits\n"
  "and removes them. The links are stored inside the drawing.\n"
  "\n"
  "Without a display, tsqhost replays recorded sessions and prints what a\n"
  "user would have seen, one line per effect. The command's texts come in\n"
  "English, German and Japanese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped as Debian strips, the debug information kept beside the package
# (cmake/DebianStrip.cmake).
set(CPACK_STRIP_FILES OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianStrip.cmake)
set(CPACK_TSQ_STRIP ${CMAKE_STRIP})
set(CPACK_TSQ_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_TSQ_DEBUG_FOLDER ${CMAKE_BINARY_DIR}/debug)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Japanese texts need a CJK font; any will do, and the programs run without
# one (a replay draws no text), so the fonts are recommended, not required;
# so are Graphviz, which only tsqlinks graph --format svg and the viewer's
# link map run, and Qt's translations, which give Qt's standard dialogs the
# viewer's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-ipafont-gothic | fonts-noto-cjk, graphviz, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/debian/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# What every Debian package carries in its documents folder: the copyright
# notice and the changelog, compressed as the policy asks.
set(TSQ_DEBIAN_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog)
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in ${TSQ_DEBIAN_CHANGELOG} @ONLY)
add_custom_command(OUTPUT ${TSQ_DEBIAN_CHANGELOG}.gz
  COMMAND gzip -9n --force --keep ${TSQ_DEBIAN_CHANGELOG}
  DEPENDS ${TSQ_DEBIAN_CHANGELOG}
  COMMENT "Compressing the package's changelog"
  VERBATIM)
add_custom_target(tsq_debian_changelog ALL DEPENDS ${TSQ_DEBIAN_CHANGELOG}.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${TSQ_DEBIAN_CHANGELOG}.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(CPack)
