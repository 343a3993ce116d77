#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Visual Studio cannot build here, so this configures the project for it
# with a stand-in compiler (cmake/stand-in-msvc.cmake) and reads the build
# files CMake generates: with SWOP_LINK_STATICALLY, every object of every
# target, GoogleTest's included, is built for the static C runtime (-MT) in
# Release; without it, every one for the DLL runtime (-MD), as CMake's
# default is. GoogleTest's objects, which GoogleTest builds with -WX, take
# it back with /WX- after it, so that its warnings never stop the build.
# (macOS is compiled and linked: check_macos_builds.sh.)
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh

check_runtime() { # LINK_STATICALLY FLAG OTHER_FLAG RUNTIME
    local directory=build/stand-in-msvc-$1
    rm -rf "$directory" && mkdir -p build
    cmake -G Ninja -S . -B "$directory" --toolchain "$PWD/cmake/stand-in-msvc.cmake" \
        -D CMAKE_BUILD_TYPE=Release -D SWOP_LINK_STATICALLY="$1" \
        -D CMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
        -D FETCHCONTENT_SOURCE_DIR_GOOGLETEST=/usr/src/googletest >"$directory.log" 2>&1 ||
        { cat "$directory.log"; exit 1; }
    local ninja_file=$directory/build.ninja objects chosen
    objects=$(grep -c '^build [^:]*\.obj: ' "$ninja_file")
    chosen=$(grep -A4 '^build [^:]*\.obj: ' "$ninja_file" | grep -c "^  FLAGS = .* $2\\( \\|\$\\)")
    ! grep -q -- " $3d\\?\\( \\|\$\\)" "$ninja_file" || fail "MSVC: some object is built with $3"
    [[ $objects -gt 0 && $chosen == "$objects" ]] ||
        fail "MSVC, SWOP_LINK_STATICALLY=$1: $chosen of $objects objects are built with $2"
    echo "MSVC stand-in, SWOP_LINK_STATICALLY=$1: all $objects objects, GoogleTest's included," \
        "built for the $4 runtime ($2)"
}

check_runtime ON -MT -MD static
check_runtime OFF -MD -MT DLL

flags=$(grep -A4 '^build [^:]*\.obj: ' build/stand-in-msvc-ON/build.ninja | grep '^  FLAGS = ')
fatal=$(grep -c -- ' -WX ' <<<"$flags" || true)
taken_back=$(grep -c -- ' -WX .* /WX-\( \|$\)' <<<"$flags" || true)
[[ $fatal -gt 0 && $fatal == "$taken_back" ]] ||
    fail "MSVC: $taken_back of the $fatal objects built with -WX take it back with /WX-"
echo "MSVC stand-in: the $fatal objects that GoogleTest builds with -WX take it back with /WX-"
