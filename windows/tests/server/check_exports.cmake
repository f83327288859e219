# SPDX-License-Identifier: Apache-2.0
# Fails unless the DLL exports exactly the COM server's entry points, by
# name, as the export table lists them.
#   cmake -DOBJDUMP=x86_64-w64-mingw32-objdump -DDLL=tsqHyperlinks412.dll -P check_exports.cmake
execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not read ${DLL}")
endif()
# The name table follows its heading, one "\t[   0] Name" line per export,
# and ends at the first empty line.
string(FIND "${dump}" "[Ordinal/Name Pointer] Table" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${DLL} has no export name table")
endif()
string(SUBSTRING "${dump}" ${start} -1 table)
string(FIND "${table}" "\n\n" end)
string(SUBSTRING "${table}" 0 ${end} table)
string(REGEX MATCHALL "\n\t\\[ *[0-9]+\\] [^\n]+" lines "${table}")
set(names "")
foreach(line ${lines})
  string(REGEX REPLACE "^\n\t\\[ *[0-9]+\\] " "" name "${line}")
  list(APPEND names ${name})
endforeach()
list(SORT names)
set(expected DllCanUnloadNow DllGetClassObject KELRegisterServer KELUnregisterServer)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "${DLL} exports [${names}], not exactly [${expected}]")
endif()
