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
scratch_log=$(mktemp)
trap 'rm -f "$scratch_log"' EXIT

configure() { # LINK_STATICALLY
    local directory=build/stand-in-msvc-$1
    rm -rf "$directory" && mkdir -p build
    cmake -G Ninja -S . -B "$directory" --toolchain "$PWD/cmake/stand-in-msvc.cmake" \
        -D CMAKE_BUILD_TYPE=Release -D SWOP_LINK_STATICALLY="$1" \
        -D CMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
        -D FETCHCONTENT_SOURCE_DIR_GOOGLETEST=/usr/src/googletest >"$directory.log" 2>&1 ||
        { cat "$directory.log"; exit 1; }
}

# Every object in BUILD_FILE is built with FLAG, and none with OTHER_FLAG.
check_runtime() { # BUILD_FILE LINK_STATICALLY FLAG OTHER_FLAG RUNTIME
    local objects chosen
    objects=$(grep -c '^build [^:]*\.obj: ' "$1" || true)
    chosen=$(grep -A4 '^build [^:]*\.obj: ' "$1" | grep -c "^  FLAGS = .* $3\\( \\|\$\\)" || true)
    [[ $objects -gt 0 && $chosen == "$objects" ]] ||
        fail "MSVC, SWOP_LINK_STATICALLY=$2: $chosen of $objects objects are built with $3"
    ! grep -q -- " $4d\\?\\( \\|\$\\)" "$1" || fail "MSVC: some object is built with $4"
    echo "MSVC stand-in, SWOP_LINK_STATICALLY=$2: all $objects objects, GoogleTest's included," \
        "built for the $5 runtime ($3)"
}

configure ON
configure OFF
# The check refuses build files whose objects are built for the other
# runtime, and says so.
must_refuse "build files built for the other runtime" "$scratch_log" \
    check_runtime build/stand-in-msvc-ON/build.ninja ON -MD -MT DLL
grep -qF "objects are built with -MD" "$scratch_log" ||
    fail "the MSVC runtime check refused the other runtime, but not for it: $(cat "$scratch_log")"
echo "MSVC runtime check refused: $(cat "$scratch_log")"
check_runtime build/stand-in-msvc-ON/build.ninja ON -MT -MD static
check_runtime build/stand-in-msvc-OFF/build.ninja OFF -MD -MT DLL

flags=$(grep -A4 '^build [^:]*\.obj: ' build/stand-in-msvc-ON/build.ninja | grep '^  FLAGS = ' || true)
fatal=$(grep -c -- ' -WX ' <<<"$flags" || true)
taken_back=$(grep -c -- ' -WX .* /WX-\( \|$\)' <<<"$flags" || true)
[[ $fatal -gt 0 && $fatal == "$taken_back" ]] ||
    fail "MSVC: $taken_back of the $fatal objects built with -WX take it back with /WX-"
echo "MSVC stand-in: the $fatal objects that GoogleTest builds with -WX take it back with /WX-"
