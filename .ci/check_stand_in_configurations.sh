#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# macOS and Visual Studio cannot build here, so this configures the project
# for each with a stand-in compiler (cmake/stand-in-*.cmake) and reads the
# build files CMake generates:
# - macOS: no -static, no ELF linker option, no flag that Apple's clang
#   rejects; the portable tests and none of the Linux-only ones, which
#   building does not run;
# - MSVC: every object of every target, GoogleTest's included, built for
#   the static C runtime (-MT) in Release, none for the DLL one (-MD).
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh

configure() { # NAME: configures build/stand-in-NAME with cmake/stand-in-NAME.cmake
    local directory=build/stand-in-$1
    rm -rf "$directory" && mkdir -p build
    cmake -G Ninja -S . -B "$directory" --toolchain "$PWD/cmake/stand-in-$1.cmake" \
        -D CMAKE_BUILD_TYPE=Release -D CMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
        -D FETCHCONTENT_SOURCE_DIR_GOOGLETEST=/usr/src/googletest >"$directory.log" 2>&1 ||
        { cat "$directory.log"; exit 1; }
    echo "$directory/build.ninja"
}

ninja_file=$(configure macos)
for flag in -static -Wl,-z -fstack-clash-protection; do
    ! grep -q -- "$flag" "$ninja_file" || fail "macOS: the build files pass $flag"
done
for program in text_writer_test standard_channels_test integer_field_property_test swop_test \
    program_output_test; do
    grep -q "^build tests/$program[: ]" "$ninja_file" || fail "macOS: $program is not built"
done
for program in write_boundaries_test program_test stack_limit_test output_failure_test \
    refused_signals_test; do
    ! grep -q "^build tests/$program[: ]" "$ninja_file" || fail "macOS: Linux-only $program is built"
done
grep -q -- '-fstack-protector-strong' "$ninja_file" || fail "macOS: no stack protector"
# A cross build cannot run its test programs to list their cases: CTest
# lists them when it runs them, on the Mac.
! grep -q 'GoogleTestAddTests' "$ninja_file" || fail "macOS: building runs the test programs"
echo "macOS stand-in: no -static, -z or stack-clash flag; the portable tests only, not run to build"

ninja_file=$(configure msvc)
objects=$(grep -c '^build [^:]*\.obj: ' "$ninja_file")
static_runtime=$(grep -A4 '^build [^:]*\.obj: ' "$ninja_file" | grep -c '^  FLAGS = .* -MT\( \|$\)')
! grep -q -- ' -MDd\?\( \|$\)' "$ninja_file" || fail "MSVC: some object is built for the DLL runtime"
[[ $objects -gt 0 && $static_runtime == "$objects" ]] ||
    fail "MSVC: $static_runtime of $objects objects are built for the static runtime"
echo "MSVC stand-in: all $objects objects, GoogleTest's included, built for the static runtime (-MT)"
