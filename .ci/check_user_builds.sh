#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the release preset as users' toolchains would, and checks that a
# compiler's warnings never stop a user's build and that an optimised build
# is always fortified, at the level the toolchain chose where it chose one,
# as the level the C library checks its calls at, and with _FORTIFY_SOURCE
# defined once on the command line, or not at all where the toolchain does:
# - Debian 12's own g++: the project's level, 3, defined once;
# - a plain configure with no build type and no flags, as a user may type
#   it: the same;
# - a g++ that defines _FORTIFY_SOURCE=3 whenever it optimises, as Ubuntu's
#   does: level 3, and the build defines it nowhere, with warnings made
#   fatal too;
# - CXXFLAGS that define level 2, as a distribution's may: level 2, defined
#   by them alone;
# - CXXFLAGS with a warning that the sources trip (-Waggregate-return): the
#   build still succeeds, and so does the test preset's, as a user runs it;
#   with SWOP_WARNINGS_AS_ERRORS=ON, as CI and developers set it, the release
#   workflow fails on it.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
# What CI sets is no user's: each build below says whether warnings are fatal.
unset SWOP_WARNINGS_AS_ERRORS
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

ubuntu_gxx "$scratch/g++"

# Configures with CONFIGURE_OPTIONs (the release preset's, unless the first
# is --plain), builds, and checks the level and how often the command line
# defines it.
build() { # NAME EXPECTED_LEVEL DEFINITIONS [--plain] [CONFIGURE_OPTION ...]
    local directory=build/user-$1 level=$2 definitions=$3 preset=(--preset release)
    shift 3
    if [[ ${1:-} == --plain ]]; then
        preset=(-S .)
        shift
    fi
    rm -rf "$directory" && mkdir -p build
    cmake "${preset[@]}" -B "$directory" "$@" >"$directory.log" 2>&1 ||
        { cat "$directory.log"; exit 1; }
    cmake --build "$directory" >>"$directory.log" 2>&1 || { cat "$directory.log"; exit 1; }
    cmake -D BUILD_DIRECTORY="$directory" -D LEVEL="$level" -D DEFINITIONS="$definitions" \
        -P cmake/expect_fortify_level.cmake
}

build debian-g++ 3 1
# A user's configure speaks to a learner: no switch that CI uses, and one
# line for the protections.
configure_is_calm build/user-debian-g++.log "the release preset, as a user configures it"
grep -q '^-- Protections of optimised builds: stack protector, ' build/user-debian-g++.log ||
    fail "the release preset's configure does not say which protections it gives"
build plain-configure 3 1 --plain -D BUILD_TESTING=OFF
CXX="$scratch/g++" build ubuntu-g++ 3 0 -D CMAKE_COMPILE_WARNING_AS_ERROR=ON
CXXFLAGS="-O2 -D_FORTIFY_SOURCE=2" build cxxflags-level-2 2 1
CXXFLAGS=-Waggregate-return build extra-warnings 3 1
grep -q 'Waggregate-return' build/user-extra-warnings.log ||
    { echo "-Waggregate-return found nothing to warn about: pick a flag that does" >&2; exit 1; }

# The README's test preset as a user runs it, without SWOP_WARNINGS_AS_ERRORS:
# the same warning does not stop its build either.
directory=build/user-test-extra-warnings
rm -rf "$directory"
(CXXFLAGS=-Waggregate-return cmake --preset test -B "$directory" &&
    cmake --build "$directory" --parallel 4) >"$directory.log" 2>&1 || { cat "$directory.log"; exit 1; }
grep -q 'Waggregate-return' "$directory.log" ||
    { echo "the test preset's build did not warn with -Waggregate-return" >&2; exit 1; }

# Where CI and developers make warnings fatal, the release build stops on it.
directory=build/user-release-warnings-fatal
rm -rf "$directory"
if (export SWOP_WARNINGS_AS_ERRORS=ON CXXFLAGS=-Waggregate-return &&
    cmake --preset release -B "$directory" && cmake --build "$directory") >"$directory.log" 2>&1; then
    echo "with SWOP_WARNINGS_AS_ERRORS=ON, a warning did not stop the release build" >&2
    exit 1
fi
grep -q 'error: .*\[-Werror=aggregate-return\]' "$directory.log" ||
    { cat "$directory.log"; echo "the release build failed, but not on the warning" >&2; exit 1; }
echo "SWOP_WARNINGS_AS_ERRORS=ON: a warning stops the release build"
echo "a user's build: warnings do not stop it, and it is fortified at the toolchain's level"
