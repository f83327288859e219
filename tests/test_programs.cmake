# How the test programs are made, shared by tests/ and windows/tests/: the
# deadlines, the tests left out of the Windows build, one program per
# folder, and the Wine server that the programs under Wine share.
find_package(GTest REQUIRED)
include(GoogleTest)

# Every test has a deadline: a test that hangs fails the run instead of
# stopping it. A unit test takes well under a second; the limit is for a
# loaded two-core machine running the sanitizer build.
set(TSQ_TEST_TIMEOUT 120)
# The most any single test may be given (a whole-program test under an
# emulator, say).
set(TSQ_TEST_TIMEOUT_LIMIT 600)
# Test programs are listed when ctest starts, not when they are linked, so
# the properties above (the deadline among them) are always the configured
# ones, even in a build folder whose programs were not relinked since they
# changed; under Wine this also lets the listing run through the emulator.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# Under Wine, the test programs that share a prefix keep one Wine server
# from the first of them to the last (windows/cmake/wine-keep-server): the fixture
# `fixture`, for the prefix `prefix`, which the tests take with
# FIXTURES_REQUIRED.
function(tsq_wine_server_fixture fixture prefix)
  set(keep ${PROJECT_SOURCE_DIR}/windows/cmake/wine-keep-server)
  add_test(NAME ${fixture}.Start COMMAND ${keep} ${prefix} start)
  add_test(NAME ${fixture}.Stop COMMAND ${keep} ${prefix} stop)
  set_tests_properties(${fixture}.Start PROPERTIES FIXTURES_SETUP ${fixture} TIMEOUT 60)
  set_tests_properties(${fixture}.Stop PROPERTIES FIXTURES_CLEANUP ${fixture} TIMEOUT 60)
endfunction()
# The fixture of the Wine prefix most test programs share (TSQ_WINE_PREFIX),
# made once by tests/CMakeLists.txt.
set(TSQ_WINE_SERVER_FIXTURE)
if(WIN32)
  set(TSQ_WINE_SERVER_FIXTURE WineServer)
endif()

# Tests of POSIX services only (fork and signals, special files, symbolic
# links and permissions, the locale variables, the desktop's programs for
# file types, the installed layout under a prefix, memory limits, programs
# run and waited for, tsqlinks run as a process, the libraries a program
# loads) and the test support that forks, left out of the Windows build.
set(TSQ_POSIX_ONLY_TESTS posix_processes_test save_crash_test tsq_file_posix_test
                         posix_locale_test desktop_file_associations_test atomic_file_test
                         program_files_test tsq_memory_test desktop_web_program_test
                         tsqlinks_test move_test jobs_test program_messages_test
                         program_libraries_test child_process)

# Removes, in the list variable named `list_var`, the POSIX-only tests when
# building for Windows.
function(tsq_drop_posix_only_tests list_var)
  if(NOT WIN32)
    return()
  endif()
  set(kept ${${list_var}})
  foreach(name ${TSQ_POSIX_ONLY_TESTS})
    list(FILTER kept EXCLUDE REGEX "/${name}\\.cpp$")
  endforeach()
  set(${list_var} ${kept} PARENT_SCOPE)
endfunction()

# One test program per area, so each builds on its own. After the folder
# come the libraries it links; LOCK names a resource its tests take one at a
# time with every other test that takes it (ctest's RESOURCE_LOCK).
function(tsq_test_program name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "LOCK" "")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cpp)
  tsq_drop_posix_only_tests(sources)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  tsq_project_target(${name})
  target_link_libraries(${name} PRIVATE tsq_test_support ${arg_UNPARSED_ARGUMENTS} GTest::gtest
    GTest::gtest_main)
  set(lock)
  if(arg_LOCK)
    set(lock RESOURCE_LOCK ${arg_LOCK})
  endif()
  set(server)
  if(TSQ_WINE_SERVER_FIXTURE)
    set(server FIXTURES_REQUIRED ${TSQ_WINE_SERVER_FIXTURE})
  endif()
  # PROPERTIES is a list of name and value pairs, so ENVIRONMENT takes one
  # setting here: LC_ALL overrides every other locale variable anyway.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${TSQ_TEST_TIMEOUT}
    ENVIRONMENT LC_ALL=C ${lock} ${server})
endfunction()
