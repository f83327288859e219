# SPDX-License-Identifier: Apache-2.0
# The viewer's translations. ui/qt/translations/tsqhost_LANG.ts hold the
# texts of ui/qt/ in each language (the English file only the plural
# forms); Qt's lrelease compiles them to .qm files, which are built into
# tsq_qt as resources under :/translations. After changing a text of the
# viewer, `cmake --build --preset default --target tsq_lupdate` brings the
# .ts files up to date with the sources (new texts come in unfinished), and
# the test ViewerTranslationsAreComplete fails until each is translated.
find_program(TSQ_LRELEASE NAMES lrelease lrelease-qt6
  HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" /usr/lib/qt6/bin)
find_program(TSQ_LUPDATE NAMES lupdate lupdate-qt6
  HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" /usr/lib/qt6/bin)
if(NOT TSQ_LRELEASE)
  message(FATAL_ERROR "The viewer's translations need Qt's lrelease: install Debian's "
                      "qt6-l10n-tools (./build.sh does), or configure with -DTSQ_BUILD_DESKTOP=OFF.")
endif()

set(TSQ_TRANSLATION_LANGUAGES en de ja)
set(TSQ_QM_FILES)
foreach(language ${TSQ_TRANSLATION_LANGUAGES})
  set(ts ${PROJECT_SOURCE_DIR}/ui/qt/translations/tsqhost_${language}.ts)
  set(qm ${CMAKE_BINARY_DIR}/translations/tsqhost_${language}.qm)
  add_custom_command(OUTPUT ${qm}
    COMMAND ${TSQ_LRELEASE} -silent ${ts} -qm ${qm}
    DEPENDS ${ts} VERBATIM)
  list(APPEND TSQ_QM_FILES ${qm})
endforeach()
qt_add_resources(tsq_qt tsq_translations PREFIX /translations
  BASE ${CMAKE_BINARY_DIR}/translations FILES ${TSQ_QM_FILES})

# The arguments that read the viewer's texts: its sources, with the
# project's include path so that classes keep their namespaces.
set(TSQ_LUPDATE_SOURCES -I ${PROJECT_SOURCE_DIR} -locations none -no-obsolete
  ${PROJECT_SOURCE_DIR}/ui/qt)
if(TSQ_LUPDATE)
  set(commands)
  foreach(language ${TSQ_TRANSLATION_LANGUAGES})
    set(only)
    if(language STREQUAL "en")
      set(only -pluralonly)
    endif()
    list(APPEND commands COMMAND ${TSQ_LUPDATE} -silent ${TSQ_LUPDATE_SOURCES} ${only}
      -target-language ${language} -ts ${PROJECT_SOURCE_DIR}/ui/qt/translations/tsqhost_${language}.ts)
  endforeach()
  add_custom_target(tsq_lupdate ${commands} VERBATIM)
endif()
