# SPDX-License-Identifier: Apache-2.0
# Fails when a text of the viewer has no translation: lupdate reads the
# sources into a copy of each ui/qt/translations/*.ts, and the copy must
# hold no text left unfinished (a new text) nor vanished (a text the
# sources no longer have). Run with -DLUPDATE=... -DSOURCE=... -DWORK=...
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failed "")
foreach(language en de ja)
  set(copy ${WORK}/tsqhost_${language}.ts)
  file(COPY_FILE ${SOURCE}/ui/qt/translations/tsqhost_${language}.ts ${copy})
  set(only)
  if(language STREQUAL "en")
    set(only -pluralonly)  # English needs only its plural forms
  endif()
  execute_process(
    COMMAND ${LUPDATE} -silent -I ${SOURCE} -locations none ${SOURCE}/ui/qt ${only}
            -target-language ${language} -ts ${copy}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed for ${language}: ${output}")
  endif()
  file(STRINGS ${copy} stale REGEX "type=\"(unfinished|vanished|obsolete)\"")
  if(stale)
    file(STRINGS ${copy} lines)
    set(previous "")
    foreach(line IN LISTS lines)
      if(line MATCHES "<source>(.*)</source>")
        set(previous "${CMAKE_MATCH_1}")
      elseif(line MATCHES "type=\"(unfinished|vanished|obsolete)\"")
        string(APPEND failed "\n  ${language}: ${CMAKE_MATCH_1}: ${previous}")
      endif()
    endforeach()
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "Texts of the viewer without a translation (run the target tsq_lupdate "
                      "and translate them in ui/qt/translations):${failed}")
endif()
message(STATUS "every text of the viewer is translated")
