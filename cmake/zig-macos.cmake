# SPDX-License-Identifier: MIT
# Compiles and links swop for macOS on Linux with zig 0.11, whose `zig cc`
# and `zig c++` are clang 16 with zig's own copy of the macOS SDK's C
# headers, LLVM's libc++, and stubs of libSystem to link against. It is not
# Apple's clang, and there are no frameworks: what it shows is whether a
# Mac's headers and C++ library take the sources. Nothing it builds can run
# here.
# SWOP_MACOS_PROCESSOR: arm64 (the default) or x86_64. ZIG_PROGRAM: zig
# 0.11, else found on the PATH or in build/zig-0.11.0, where
# .ci/check_macos_builds.sh puts it. zig needs a writable
# cache folder: ZIG_GLOBAL_CACHE_DIR, when the default is not writable.
set(CMAKE_SYSTEM_NAME Darwin)
if(NOT SWOP_MACOS_PROCESSOR)
    set(SWOP_MACOS_PROCESSOR arm64)
endif()
if(NOT SWOP_MACOS_PROCESSOR MATCHES "^(arm64|x86_64)$")
    message(FATAL_ERROR "SWOP_MACOS_PROCESSOR is arm64 or x86_64, not ${SWOP_MACOS_PROCESSOR}")
endif()
set(CMAKE_SYSTEM_PROCESSOR ${SWOP_MACOS_PROCESSOR})
string(REPLACE arm64 aarch64 zig_processor ${SWOP_MACOS_PROCESSOR})
# zig takes the deployment target from the target, not -mmacosx-version-min.
set(zig_target ${zig_processor}-macos.11.0)

find_program(ZIG_PROGRAM zig PATHS ${CMAKE_CURRENT_LIST_DIR}/../build/zig-0.11.0 REQUIRED)
set(CMAKE_C_COMPILER ${ZIG_PROGRAM} cc -target ${zig_target})
set(CMAKE_CXX_COMPILER ${ZIG_PROGRAM} c++ -target ${zig_target})
set(CMAKE_AR llvm-ar-19)
set(CMAKE_RANLIB llvm-ranlib-19)
# CMake's Darwin platform files want one as soon as C is enabled.
set(CMAKE_INSTALL_NAME_TOOL llvm-install-name-tool-19)
# No SDK folder: zig brings its own headers, and xcrun is never asked.
set(CMAKE_OSX_SYSROOT "")
set(CMAKE_OSX_DEPLOYMENT_TARGET "")
# zig's linker refuses -Wl,-v, which CMake passes while it checks the
# compiler.
set(CMAKE_USER_MAKE_RULES_OVERRIDE ${CMAKE_CURRENT_LIST_DIR}/zig-macos-rules.cmake)
