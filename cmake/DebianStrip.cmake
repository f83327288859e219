# SPDX-License-Identifier: Apache-2.0
# Run by CPack on the files it is about to package (CPACK_PRE_BUILD_SCRIPTS):
# strips the programs and modules as Debian's packaging does, keeping out the
# compiler's comments and notes as well as the symbols, and keeps their
# debug information beside the package in debug/PROGRAM.debug, which each
# stripped program names (its debug link) for a debugger to find.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/lib/*/*.so")
file(MAKE_DIRECTORY "${CPACK_TSQ_DEBUG_FOLDER}")
foreach(program ${programs})
  get_filename_component(name "${program}" NAME)
  set(debug "${CPACK_TSQ_DEBUG_FOLDER}/${name}.debug")
  execute_process(COMMAND "${CPACK_TSQ_OBJCOPY}" --only-keep-debug "${program}" "${debug}"
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND "${CPACK_TSQ_STRIP}" --remove-section=.comment --remove-section=.note
                          "${program}"
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND "${CPACK_TSQ_OBJCOPY}" "--add-gnu-debuglink=${debug}" "${program}"
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
