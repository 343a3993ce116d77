#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Visual Studio cannot build here, so this configures the project for it
# with a stand-in compiler (cmake/stand-in-msvc.cmake) and reads the build
# files CMake generates: every object of every target, GoogleTest's
# included, is built for the static C runtime (-MT) in Release, none for the
# DLL one (-MD). (macOS is compiled and linked: check_macos_builds.sh.)
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh

directory=build/stand-in-msvc
rm -rf "$directory" && mkdir -p build
cmake -G Ninja -S . -B "$directory" --toolchain "$PWD/cmake/stand-in-msvc.cmake" \
    -D CMAKE_BUILD_TYPE=Release -D CMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -D FETCHCONTENT_SOURCE_DIR_GOOGLETEST=/usr/src/googletest >"$directory.log" 2>&1 ||
    { cat "$directory.log"; exit 1; }
ninja_file=$directory/build.ninja
objects=$(grep -c '^build [^:]*\.obj: ' "$ninja_file")
static_runtime=$(grep -A4 '^build [^:]*\.obj: ' "$ninja_file" | grep -c '^  FLAGS = .* -MT\( \|$\)')
! grep -q -- ' -MDd\?\( \|$\)' "$ninja_file" || fail "MSVC: some object is built for the DLL runtime"
[[ $objects -gt 0 && $static_runtime == "$objects" ]] ||
    fail "MSVC: $static_runtime of $objects objects are built for the static runtime"
echo "MSVC stand-in: all $objects objects, GoogleTest's included, built for the static runtime (-MT)"
