# SPDX-License-Identifier: Apache-2.0
# Cross build for 32-bit Windows (x86) with Debian's mingw-w64, the POSIX
# thread model as in the 64-bit build. A 32-bit host loads only a 32-bit
# in-process server, so the DLL is built for both. Programs are run under
# Wine in a 64-bit Wine prefix of the build tree, as 32-bit programs run on
# 64-bit Windows (see windows.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(TSQ_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER ${TSQ_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TSQ_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TSQ_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TSQ_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and the thread library are linked in, so the
# programs and the DLL need no mingw DLL beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
