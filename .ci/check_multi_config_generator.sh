#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the README's two commands with Ninja Multi-Config, which builds as
# Visual Studio's and Xcode's generators do: every configuration in one
# build folder. In a copy of the sources, so that the README's paths are
# those of this build:
# - the release workflow leaves the Release program at build/release/swop:
#   static, optimised, and printing LISTING;
# - the test workflow registers as many tests as the single-configuration
#   build in build/test, and runs them all, skipping none.
# Usage: check_multi_config_generator.sh LISTING
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
listing=$(realpath "$1")
single_config_tests=$(registered_tests build/test)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

copy_sources "$scratch"
cd "$scratch"
export CMAKE_GENERATOR="Ninja Multi-Config"

cmake --workflow --preset release >release.log 2>&1 || { cat release.log; exit 1; }
[[ -x build/release/swop ]] || fail "Ninja Multi-Config: no program at build/release/swop"
build/release/swop | cmp - "$listing" || fail "build/release/swop does not print the listing"
# Each tool's output is read whole first: grep -q stops at the first match,
# and under pipefail the writer it leaves behind fails the pipe.
segments=$(readelf -lW build/release/swop)
! grep -q INTERP <<<"$segments" || fail "build/release/swop is not static"
commands=$(ninja -C build/release -f build-Release.ninja -t commands swop)
grep -q -- ' -O3 ' <<<"$commands" || fail "build/release/swop is not compiled with -O3"
echo "Ninja Multi-Config: build/release/swop is the static, optimised Release program"

cmake --workflow --preset test >test.log 2>&1 || { cat test.log; fail "the test workflow failed"; }
grep -q "tests passed, 0 tests failed out of $single_config_tests\$" test.log ||
    { tail -n 20 test.log; fail "the test workflow did not run all $single_config_tests tests"; }
KNOWN_SKIPS="" .ci/check_skipped_tests.sh test.log >/dev/null ||
    fail "Ninja Multi-Config: the test workflow skipped tests"
echo "Ninja Multi-Config: the test workflow ran and passed all $single_config_tests tests"
