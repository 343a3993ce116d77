#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails if CTest's output in LOG shows a skipped test that is not one of
# KNOWN_SKIPS, a space-separated list of test names: the skips that a
# platform is known to need, each named where the list is set.
# Usage: KNOWN_SKIPS="..." check_skipped_tests.sh LOG
set -euo pipefail
log=$1
# CTest ends its summary with a line a test that did not run:
# "<TAB> 58 - Suite.Name (Skipped)". A log written on Windows has CR LF.
mapfile -t skipped < <(tr -d '\r' <"$log" | sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p')
unexpected=0
for test in "${skipped[@]}"; do
    if [[ " ${KNOWN_SKIPS:-} " == *" $test "* ]]; then
        echo "skipped, as this platform is known to need: $test"
    else
        echo "skipped, though nothing says this platform needs it: $test" >&2
        unexpected=1
    fi
done
grep -q 'tests passed' <(tr -d '\r' <"$log") || { echo "$log holds no CTest summary" >&2; exit 1; }
((unexpected == 0)) || exit 1
echo "${#skipped[@]} tests skipped, none unexpectedly"
