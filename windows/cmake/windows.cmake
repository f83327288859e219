# SPDX-License-Identifier: Apache-2.0
# The Windows builds (windows/cmake/mingw-w64-x86_64.cmake and -i686.cmake):
# where they differ from the POSIX one. Included from the top-level
# CMakeLists before anything is built, because the third-party code it
# defines is what the core's and the adapters' libraries find.

# Programs run under wine64 in a Wine prefix of the build tree: the build
# never touches the user's own prefix. ctest lists each test program's
# tests when it starts (so discovery also runs under Wine, once, in order).
find_program(TSQ_WINE64 wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(NOT TSQ_WINE64)
  message(FATAL_ERROR "The Windows tests run under wine64: install Debian's wine64 "
                      "(./build.sh does), or set TSQ_WINE64 to its path.")
endif()
set(TSQ_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/windows/cmake/wine-run ${TSQ_WINE_PREFIX})
# Programs that make windows run on a virtual display, in a prefix of their
# own (see wine-run-display); their tests take the lock TSQ_DISPLAY_LOCK.
set(TSQ_DISPLAY_EMULATOR ${PROJECT_SOURCE_DIR}/windows/cmake/wine-run-display
                         ${CMAKE_BINARY_DIR}/wine-prefix-display)
set(TSQ_DISPLAY_LOCK wine_display)

# Resource scripts: the type library and the language resource libraries.
enable_language(RC)

# The maker and the product, as every DLL's version resource and the
# Windows Installer packages name them.
set(TSQ_COMPANY "Vantrel")
set(TSQ_PRODUCT "Vantrel Hyperlinks Command")
# Gives the DLL target `target` a version resource (windows/cmake/version_info.rc.in)
# that describes it as `description`.
function(tsq_version_resource target description)
  get_target_property(TSQ_VERSION_NAME ${target} OUTPUT_NAME)
  if(NOT TSQ_VERSION_NAME)
    set(TSQ_VERSION_NAME ${target})
  endif()
  set(TSQ_VERSION_FILE ${TSQ_VERSION_NAME}.dll)
  set(TSQ_VERSION_DESCRIPTION ${description})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/windows/cmake/version_info.rc.in ${script} @ONLY)
  target_sources(${target} PRIVATE ${script})
endfunction()

# Windows headers come with macros named like our members (MessageBox,
# DeleteFile, min, max); the narrow set keeps the rest out.
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE _WIN32_WINNT=0x0601)

# Third-party code comes from Debian's packages for the host: GoogleTest's
# sources (package googletest), built here with the cross compiler, and the
# header-only JSON library, copied alone so that no host header is seen.
include(FetchContent)
# Makes find_package(`package`) succeed, whatever version it asks for, with
# the targets defined here.
function(tsq_package_defined_here package)
  file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${package}-config.cmake
       "# ${package}'s targets are defined by windows/cmake/windows.cmake.\n")
  file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${package}-config-version.cmake
       "set(PACKAGE_VERSION_COMPATIBLE TRUE)\n")
endfunction()

set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
FetchContent_Declare(GTest SOURCE_DIR /usr/src/googletest OVERRIDE_FIND_PACKAGE)
FetchContent_MakeAvailable(GTest)

set(TSQ_JSON_INCLUDE ${CMAKE_BINARY_DIR}/third-party/include)
file(COPY /usr/include/nlohmann DESTINATION ${TSQ_JSON_INCLUDE})
add_library(tsq_nlohmann_json INTERFACE)
target_include_directories(tsq_nlohmann_json SYSTEM INTERFACE ${TSQ_JSON_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS tsq_nlohmann_json)
tsq_package_defined_here(nlohmann_json)

# simdjson, which Debian builds for the host only: its amalgamated source
# from Debian's source package (tools/fetch-debian-source, which build.sh
# runs), compiled here.
file(GLOB TSQ_SIMDJSON_SOURCE ${PROJECT_SOURCE_DIR}/build/third-party/simdjson-*/singleheader/simdjson.cpp)
if(NOT TSQ_SIMDJSON_SOURCE)
  message(FATAL_ERROR "The Windows build compiles simdjson from Debian's source: run "
                      "tools/fetch-debian-source simdjson build/third-party (./build.sh does).")
endif()
list(GET TSQ_SIMDJSON_SOURCE 0 TSQ_SIMDJSON_SOURCE)
get_filename_component(TSQ_SIMDJSON_FOLDER ${TSQ_SIMDJSON_SOURCE} DIRECTORY)
add_library(tsq_simdjson STATIC ${TSQ_SIMDJSON_SOURCE})
target_include_directories(tsq_simdjson SYSTEM PUBLIC ${TSQ_SIMDJSON_FOLDER})
add_library(simdjson::simdjson ALIAS tsq_simdjson)
tsq_package_defined_here(simdjson)

