#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The routes by which configure gets GoogleTest when none is installed that
# links (cmake/googletest.cmake), taken offline as this machine must:
# - from given sources: the test preset with find_package(GTest) disabled and
#   FETCHCONTENT_SOURCE_DIR_GOOGLETEST on Debian's sources builds GoogleTest
#   and runs as many tests as build/test, all passing and none skipped;
# - with no GoogleTest and no network: configure stops within two minutes, with
#   advice, and never hangs.
# The third route, an installed GoogleTest that this compiler cannot link, is
# the clang workflow's: its log must say so.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
expected_tests=$(registered_tests build/test)

grep -q 'GoogleTest: the installed one .* does not link with this compiler' build/clang-workflow.log ||
    fail "the clang workflow did not turn down the installed GoogleTest"
echo "clang with libc++: the installed GoogleTest does not link, so it is built from its sources"

directory=build/googletest-from-sources
rm -rf "$directory"
cmake --preset test -B "$directory" -D CMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -D FETCHCONTENT_SOURCE_DIR_GOOGLETEST=/usr/src/googletest >"$directory.log" 2>&1 ||
    { cat "$directory.log"; exit 1; }
grep -q 'GoogleTest: built from the sources in /usr/src/googletest' "$directory.log" ||
    { cat "$directory.log"; fail "configure did not say which GoogleTest it used"; }
cmake --build "$directory" --parallel 4 >>"$directory.log" 2>&1 || { cat "$directory.log"; exit 1; }
ctest --test-dir "$directory" --output-on-failure --no-tests=error >>"$directory.log" 2>&1 ||
    { tail -n 40 "$directory.log"; fail "the suite fails with GoogleTest built from its sources"; }
grep -q "100% tests passed, 0 tests failed out of $expected_tests\$" "$directory.log" ||
    { tail -n 5 "$directory.log"; fail "not all $expected_tests tests ran"; }
KNOWN_SKIPS="" .ci/check_skipped_tests.sh "$directory.log" >/dev/null ||
    fail "tests were skipped with GoogleTest built from its sources"
echo "GoogleTest from /usr/src/googletest by FetchContent: all $expected_tests tests pass"

directory=build/googletest-unreachable
rm -rf "$directory"
status=0
timeout 120 cmake --preset test -B "$directory" -D CMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -D FETCHCONTENT_SOURCE_DIR_GOOGLETEST= >"$directory.log" 2>&1 || status=$?
[[ $status != 124 ]] || fail "configure still waits for GoogleTest's download after two minutes"
[[ $status != 0 ]] || fail "configure went on with no GoogleTest"
for advice in 'apt-get install libgtest-dev' 'FETCHCONTENT_SOURCE_DIR_GOOGLETEST' 'BUILD_TESTING=OFF'; do
    says "$directory.log" "$advice" || { cat "$directory.log"; fail "no advice: $advice"; }
done
grep -A8 'No GoogleTest that links' "$directory.log" ||
    { cat "$directory.log"; fail "configure stopped, but not for want of a GoogleTest"; }
