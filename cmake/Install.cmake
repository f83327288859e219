# SPDX-License-Identifier: Apache-2.0
# What `cmake --install` puts where, with the usual GNU directories:
#   bin/                          the programs
#   lib/tsqhyperlinks/modules/    tsqhost's desktop part (the viewer's module)
#   share/tsqhyperlinks/          the command's language resource files and cursors
#   etc/tsqhyperlinks/            the settings file that stands for the registry
#                                 (/etc/tsqhyperlinks/ for the prefix /usr)
#   share/doc/tsqhyperlinks/      the README, with docs/ and examples/ below it
#   share/man/man1/               the manual pages
#   share/applications/, share/mime/packages/, share/icons/hicolor/
#                                 the viewer's desktop entry, the drawings' file
#                                 types and the icon
# The programs find these folders from their own folder
# (services/program_files.h), so any prefix or DESTDIR works.
include(GNUInstallDirs)

set(TSQ_INSTALL_DATA_FOLDER ${CMAKE_INSTALL_DATADIR}/${PROJECT_NAME})
set(TSQ_INSTALL_SETTINGS_FOLDER ${CMAKE_INSTALL_SYSCONFDIR}/${PROJECT_NAME})
target_compile_definitions(tsq_services PRIVATE
  TSQ_INSTALL_BIN_FOLDER="${CMAKE_INSTALL_BINDIR}"
  TSQ_INSTALL_DATA_FOLDER="${TSQ_INSTALL_DATA_FOLDER}"
  TSQ_INSTALL_SETTINGS_FOLDER="${TSQ_INSTALL_SETTINGS_FOLDER}")

# The programs installed; tsq_manual_pages() gives each its page.
set(TSQ_INSTALLED_PROGRAMS tsqhost tsqlinks)
install(TARGETS ${TSQ_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# tsqhost's desktop part, which it loads only to open the viewer.
if(TARGET tsqhost_desktop)
  install(TARGETS tsqhost_desktop LIBRARY DESTINATION ${TSQ_INSTALL_MODULE_FOLDER})
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/lang/ DESTINATION ${TSQ_INSTALL_DATA_FOLDER})

# The settings file goes below the prefix, except that the prefix "usr" keeps
# it in the system's etc/ beside usr/. The choice is made at install time
# (the prefix may be given then) and matches the programs' own lookup.
install(CODE "set(tsq_settings_source \"${PROJECT_SOURCE_DIR}/substitute/registry.ini\")
set(tsq_settings_folder \"${TSQ_INSTALL_SETTINGS_FOLDER}\")")
install(CODE [[
  string(REGEX REPLACE "/+$" "" tsq_prefix "${CMAKE_INSTALL_PREFIX}")
  get_filename_component(tsq_prefix_name "${tsq_prefix}" NAME)
  set(tsq_settings_root "${tsq_prefix}")
  if(tsq_prefix_name STREQUAL "usr")
    get_filename_component(tsq_settings_root "${tsq_prefix}" DIRECTORY)
  endif()
  cmake_path(APPEND tsq_settings_root "${tsq_settings_folder}" OUTPUT_VARIABLE tsq_settings_destination)
  file(INSTALL "${tsq_settings_source}" DESTINATION "${tsq_settings_destination}"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
]])

file(GLOB TSQ_DOCUMENTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
# The documents keep their folder below the README, so that its links and
# tsqhost --help's "docs/..." name files that are there. The installed
# README is the one for the installed programs (packaging/README.installed.md),
# and the documents name the programs as installed, on the PATH, where the
# source tree's name them in build/default/bin/.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/README.installed.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME README.md)
install(CODE "set(tsq_documents \"${TSQ_DOCUMENTS}\")
set(tsq_documents_staging \"${CMAKE_BINARY_DIR}/installed-docs\")
set(tsq_documents_folder \"${CMAKE_INSTALL_DOCDIR}/docs\")")
install(CODE [[
  file(MAKE_DIRECTORY "${tsq_documents_staging}")
  set(tsq_staged)
  foreach(document ${tsq_documents})
    get_filename_component(name "${document}" NAME)
    file(READ "${document}" text)
    string(REGEX REPLACE "build/default/bin/(tsqhost|tsqlinks)" "\\1" text "${text}")
    file(WRITE "${tsq_documents_staging}/${name}" "${text}")
    list(APPEND tsq_staged "${tsq_documents_staging}/${name}")
  endforeach()
  cmake_path(ABSOLUTE_PATH tsq_documents_folder BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}")
  file(INSTALL ${tsq_staged} DESTINATION "${tsq_documents_folder}"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
]])
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

# What lintian is told about the package, each with its reason.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${PROJECT_NAME})

# The viewer's desktop entry, the file types of drawings and symbols, the icon.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tsqhost.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tsqhyperlinks-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME tsqhyperlinks.xml)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/tsqhost.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual pages: each program's --help, with the sections of
# packaging/man/PROGRAM.h2m, turned into man format by help2man.
find_program(TSQ_HELP2MAN help2man)
if(TSQ_HELP2MAN)
  set(TSQ_MANUAL_PAGES)
  foreach(program ${TSQ_INSTALLED_PROGRAMS})
    set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${TSQ_HELP2MAN} --no-info --no-discard-stderr
              --include ${PROJECT_SOURCE_DIR}/packaging/man/${program}.h2m
              --output ${page} $<TARGET_FILE:${program}>
      COMMAND gzip -9n --force --keep ${page}
      DEPENDS ${program} ${PROJECT_SOURCE_DIR}/packaging/man/${program}.h2m
      COMMENT "Manual page of ${program}"
      VERBATIM)
    list(APPEND TSQ_MANUAL_PAGES ${page}.gz)
  endforeach()
  add_custom_target(tsq_manual_pages ALL DEPENDS ${TSQ_MANUAL_PAGES})
  install(FILES ${TSQ_MANUAL_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(WARNING "help2man was not found: no manual pages are made or installed "
                  "(Debian's help2man; ./build.sh installs it).")
endif()
