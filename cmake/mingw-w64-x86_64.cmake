# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the POSIX thread model, which
# std::thread and std::mutex need). Used for Qt itself and for the tool.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZELL_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZELL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELL_MINGW_PREFIX}-windres)

# Libraries and headers come from mingw's sysroot and the Windows Qt; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${ZELL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# The programs run without mingw's runtime DLLs beside them (Qt's DLLs bring their own).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

# Tests run under Wine; Debian's wine64 keeps its loader out of PATH.
find_program(ZELL_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(ZELL_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${ZELL_WINE64})
endif()
