#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The stack test (tests/stack_limit_test.cpp) on this machine's own
# processor, against the release program as well as the test build's. The
# test build's Debug program is linked dynamically, and the loader's start-up
# is the deepest part of both of its runs: a report path that grew by
# kilobytes stays beneath it, and that test passes. The release program is
# static, so its failing run's extra shows. First refuses a copy's release
# program whose report takes a 4 KiB buffer.
# Usage: check_release_stack.sh TEST_BUILD RELEASE_PROGRAM
#        (TEST_BUILD: the test preset's folder, which holds tests/program_tests)
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
test_program=$1/tests/program_tests
[[ -x $test_program ]] || fail "$test_program: no such test program: run the test workflow first"

# The stack test against PROGRAM; it must run, not skip.
stack_test() { # PROGRAM
    SWOP_TEST_PROGRAM=$1 "$test_program" --gtest_filter='Stack_Need.*' >"$scratch/test.log" 2>&1 ||
        { cat "$scratch/test.log" >&2; return 1; }
    grep -q '^\[  PASSED  \] 1 test\.$' "$scratch/test.log" ||
        { cat "$scratch/test.log" >&2; fail "the stack test did not run against $1"; }
    grep '^Under a ' "$scratch/test.log"
}

copy_with_larger_report "$scratch/copy"
cmake -S "$scratch/copy" -B "$scratch/copy/build" -D CMAKE_BUILD_TYPE=Release -D BUILD_TESTING=OFF \
    -D SWOP_LINK_STATICALLY=ON >/dev/null
cmake --build "$scratch/copy/build" >/dev/null
must_refuse "a release program whose report takes a 4 KiB buffer" "$scratch/refusal" \
    stack_test "$scratch/copy/build/swop"
grep -q 'Expected: (normal) <= (failing + \*Most_Extra_For_A_Failure)' "$scratch/refusal" ||
    { cat "$scratch/refusal" >&2; fail "the stack test refused the 4 KiB report, but not for its depth"; }
echo "release stack test refused a report that takes a 4 KiB buffer:" \
    "$(grep -h '^Under a ' "$scratch/refusal")"
echo "release stack test: $(stack_test "$2")"
