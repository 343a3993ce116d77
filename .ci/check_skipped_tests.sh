#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails if CTest's output in LOG shows a skipped test that is not one of
# KNOWN_SKIPS, a space-separated list of test names: the skips that a
# platform is known to need, each named where the list is set. Written for
# the bash 3.2 that macOS has as well.
# Usage: KNOWN_SKIPS="..." check_skipped_tests.sh LOG
set -euo pipefail
log=$1
summary=$(tr -d '\r' <"$log") # a log written on Windows has CR LF
grep -q 'tests passed' <<<"$summary" || { echo "$log holds no CTest summary" >&2; exit 1; }
# CTest ends its summary with a line for each test that did not run:
# "<TAB> 58 - Suite.Name (Skipped)".
skipped=0
unexpected=0
while read -r test; do
    [[ -n $test ]] || continue
    skipped=$((skipped + 1))
    if [[ " ${KNOWN_SKIPS:-} " == *" $test "* ]]; then
        echo "skipped, as this platform is known to need: $test"
    else
        echo "skipped, though nothing says this platform needs it: $test" >&2
        unexpected=$((unexpected + 1))
    fi
done < <(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' <<<"$summary")
((unexpected == 0)) || exit 1
echo "$skipped tests skipped, none unexpectedly"
