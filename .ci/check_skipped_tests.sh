#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails if CTest's output in LOG shows a skipped test that is not one of
# KNOWN_SKIPS, a space-separated list of test names: the skips that a
# platform is known to need, each named where the list is set. Written for
# the bash 3.2 that macOS has as well.
# Usage: KNOWN_SKIPS="..." check_skipped_tests.sh LOG
#        KNOWN_SKIPS="..." check_skipped_tests.sh --self-test [LOG]: checks
#        LOG first, where it is given, and only if it passes, shows, on a
#        real CTest log with a skipped test, written with LF and with CR LF
#        line ends, that the check refuses a skip not on the list and passes
#        one that is.
set -euo pipefail

self_test() {
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    mkdir "$scratch/project"
    cat >"$scratch/project/CMakeLists.txt" <<'END'
cmake_minimum_required(VERSION 3.16)
project(skips NONE)
enable_testing()
add_test(NAME Suite.Runs COMMAND ${CMAKE_COMMAND} -E true)
add_test(NAME Suite.IsSkipped COMMAND ${CMAKE_COMMAND} -E false)
set_tests_properties(Suite.IsSkipped PROPERTIES SKIP_RETURN_CODE 1)
END
    cmake -S "$scratch/project" -B "$scratch/build" >/dev/null
    ctest --test-dir "$scratch/build" >"$scratch/lf.log" 2>&1 || true
    sed 's/$/\r/' "$scratch/lf.log" >"$scratch/crlf.log"
    local log expect known
    for log in lf crlf; do
        for expect in refuses:"" refuses:Suite.IsSkippe refuses:Suite.IsSkippedOnWindows refuses:Suite.Runs \
            passes:"Suite.IsSkipped" \
            passes:"Suite.Other Suite.IsSkipped"; do
            known=${expect#*:}
            if KNOWN_SKIPS=$known "$BASH" "$0" "$scratch/$log.log" >/dev/null 2>"$scratch/refusal"; then
                [[ $expect == passes:* ]] ||
                    { echo "self-test: a skip not on KNOWN_SKIPS=\"$known\" passed ($log)" >&2; exit 1; }
            else
                [[ $expect == refuses:* ]] ||
                    { echo "self-test: a skip on KNOWN_SKIPS=\"$known\" was refused ($log)" >&2; exit 1; }
                grep -qxF "skipped, though nothing says this platform needs it: Suite.IsSkipped" \
                    "$scratch/refusal" ||
                    { echo "self-test: refused for another reason: $(cat "$scratch/refusal")" >&2; exit 1; }
            fi
        done
    done
    printf 'no summary\r\n' >"$scratch/empty.log"
    ! KNOWN_SKIPS="" "$BASH" "$0" "$scratch/empty.log" >/dev/null 2>"$scratch/refusal" ||
        { echo "self-test: a log with no CTest summary passed" >&2; exit 1; }
    grep -qF "holds no CTest summary" "$scratch/refusal" ||
        { echo "self-test: a log with no summary was refused for another reason" >&2; exit 1; }
    echo "skipped-test check: refused a skip not on KNOWN_SKIPS, in a log with LF and with CR LF" \
        "line ends, and a log with no summary; passed the skip once listed"
}
if [[ ${1:-} == --self-test ]]; then
    if [[ -n ${2:-} ]]; then
        "$BASH" "$0" "$2" || {
            echo "the skipped-test check fails on $2, as above: that is the fault to mend;" \
                "its self-test runs once the log passes" >&2
            exit 1
        }
    fi
    self_test
    exit 0
fi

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
