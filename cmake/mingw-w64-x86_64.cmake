# SPDX-License-Identifier: MIT
# Cross-builds a Windows console program with MinGW-w64 (Debian's
# g++-mingw-w64-x86-64-posix) and runs what it builds under Wine, where
# Wine is installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# SWOP_LINK_STATICALLY, which the presets turn on, links the compiler's own
# runtime in, so that the programs need nothing on a Windows machine, or
# under Wine, beyond KERNEL32, ADVAPI32 (through which MinGW's stack
# protector seeds its canary) and the system's C runtime, msvcrt.

# Without Wine, the programs are built all the same; their tests run where
# Windows does.
find_program(WINE_PROGRAM wine)
if(WINE_PROGRAM)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/run_under_wine.sh)
endif()
