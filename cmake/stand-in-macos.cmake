# SPDX-License-Identifier: MIT
# Stands in for Apple's toolchain at configure time only: clang 19 aimed at
# arm64 macOS, with no SDK, so that the build files CMake generates for a Mac
# can be read here. Nothing configured with it can be built or linked.
set(CMAKE_SYSTEM_NAME Darwin)
set(CMAKE_SYSTEM_PROCESSOR arm64)
set(CMAKE_C_COMPILER clang-19)
set(CMAKE_C_COMPILER_TARGET arm64-apple-macos11)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_CXX_COMPILER_TARGET arm64-apple-macos11)
set(CMAKE_AR llvm-ar-19)
set(CMAKE_INSTALL_NAME_TOOL llvm-install-name-tool-19)
# With no SDK to link against, configure-time checks compile but do not link.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_OSX_SYSROOT "")
