# What `cmake --install` puts where, with the usual GNU directories:
#   bin/                          the programs
#   share/tsqhyperlinks/          the command's language resource files and cursors
#   etc/tsqhyperlinks/            the settings file that stands for the registry
#                                 (/etc/tsqhyperlinks/ for the prefix /usr)
#   share/doc/tsqhyperlinks/      the documents
#   share/man/man1/               the manual pages
#   share/applications/, share/mime/packages/, share/icons/hicolor/
#                                 the viewer's desktop entry, the drawings' file
#                                 types and the icon
# The programs find these folders from their own folder
# (platform/posix/program_files.h), so any prefix or DESTDIR works.
include(GNUInstallDirs)

set(TSQ_INSTALL_DATA_FOLDER ${CMAKE_INSTALL_DATADIR}/${PROJECT_NAME})
set(TSQ_INSTALL_SETTINGS_FOLDER ${CMAKE_INSTALL_SYSCONFDIR}/${PROJECT_NAME})
target_compile_definitions(tsq_platform_posix PRIVATE
  TSQ_INSTALL_BIN_FOLDER="${CMAKE_INSTALL_BINDIR}"
  TSQ_INSTALL_DATA_FOLDER="${TSQ_INSTALL_DATA_FOLDER}"
  TSQ_INSTALL_SETTINGS_FOLDER="${TSQ_INSTALL_SETTINGS_FOLDER}")

# The programs installed; tsq_manual_pages() gives each its page.
set(TSQ_INSTALLED_PROGRAMS tsqhost)
install(TARGETS ${TSQ_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${TSQ_DOCUMENTS} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
