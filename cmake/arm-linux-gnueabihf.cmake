# SPDX-License-Identifier: MIT
# Cross-builds swop for 32-bit ARM Linux (armhf) with Debian's
# g++-arm-linux-gnueabihf, and runs what it builds under qemu-user (Debian's
# qemu-user). CI builds the program alone with it, to measure its stack
# (.ci/check_stack_depth.sh); -L gives qemu-user the ARM C library that a
# dynamically linked program loads.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7l)

set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)

set(CMAKE_FIND_ROOT_PATH /usr/arm-linux-gnueabihf)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

find_program(QEMU_ARM qemu-arm REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_ARM} -L /usr/arm-linux-gnueabihf)
