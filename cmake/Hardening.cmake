# SPDX-License-Identifier: Apache-2.0
# Debian's hardening flags for every optimised build of the project's own
# code on Linux (the Debian package is built from such a build): from
# dpkg-buildflags with every hardening feature on (format checks, fortified
# functions, the strong stack protector, read-only relocations bound at
# start). Its -g and -O2 are left out: the build type chooses those. The
# sanitizer builds keep their own flags, and a Debug build has no
# optimisation for the fortified functions to work with.
set(TSQ_HARDENING_COMPILE_OPTIONS)
set(TSQ_HARDENING_LINK_OPTIONS)
find_program(TSQ_DPKG_BUILDFLAGS dpkg-buildflags)
if(TSQ_DPKG_BUILDFLAGS AND NOT WIN32 AND NOT TSQ_SANITIZE)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${TSQ_DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^(-g|-O[0-9s]?|-ffile-prefix-map=.*)$")
    if(kind STREQUAL "LDFLAGS")
      list(APPEND TSQ_HARDENING_LINK_OPTIONS ${flags})
    else()
      list(APPEND TSQ_HARDENING_COMPILE_OPTIONS ${flags})
    endif()
  endforeach()
endif()

# Gives `target` the hardening flags in its optimised configurations.
function(tsq_harden target)
  foreach(option ${TSQ_HARDENING_COMPILE_OPTIONS})
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:${option}>)
  endforeach()
  foreach(option ${TSQ_HARDENING_LINK_OPTIONS})
    target_link_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:${option}>)
  endforeach()
endfunction()
