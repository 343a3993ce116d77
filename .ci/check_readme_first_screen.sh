#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README is a learner's page first: the listing's first line, as
# tests/expected_writes.inc has it, within its first 40 lines, the command
# that builds and runs swop within its first 60, and before "Something to
# try" only the sections that teach, by their "## " titles, with the one
# command and the compiler-only line as the only commands in their sh and
# bat blocks; and no line of it wider than 80 columns, so that it reads in
# a terminal as it is. It reads those titles and blocks, not what the prose
# says.
# Usage: check_readme_first_screen.sh [README]   (README.md by default)
#        check_readme_first_screen.sh --self-test: checks README.md, and
#        only if it passes, refuses faulty copies of it
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh

teaching_sections='What it prints
Run it
Read them in pairs
The three modes in C++
Reading the code'
first_commands='cmake --workflow --preset release && build/release/swop
g++ -std=c++17 -I . demonstration/*.cpp console_output/*.cpp -o swop
./swop'

# The listing's first line, as the tests expect it, and as the README shows
# it with its last space marked.
first_line=$(sed -n '0,/^"/s/^"\(.*\) \\n",$/\1·/p' tests/expected_writes.inc)
[[ -n $first_line ]] || fail "tests/expected_writes.inc begins with no heading"

check() { # README
    local listing command sections commands wide
    listing=$(grep -n -m 1 -xF -- "$first_line" "$1" | cut -d: -f1 || true)
    [[ -n $listing ]] || fail "$1: the listing's first line, \"$first_line\", is not there"
    ((listing <= 40)) || fail "$1: the listing begins at line $listing, not within 40"
    command=$(grep -n -m 1 -xF 'cmake --workflow --preset release && build/release/swop' "$1" |
        cut -d: -f1 || true)
    [[ -n $command ]] || fail "$1: the command that builds and runs swop is not there"
    ((command <= 60)) || fail "$1: the command begins at line $command, not within 60"
    sections=$(sed -n '/^## Something to try$/q; s/^## //p' "$1")
    [[ $sections == "$teaching_sections" ]] ||
        fail "$1: before \"Something to try\" come the sections: $(paste -sd ';' <<<"$sections")"
    commands=$(sed -n '/^## Something to try$/q; /^```\(sh\|bat\)$/,/^```$/p' "$1" | grep -v '^```' || true)
    [[ $commands == "$first_commands" ]] ||
        fail "$1: before \"Something to try\" it gives other commands: $(paste -sd ';' <<<"$commands")"
    # Columns, not bytes: each character's UTF-8 continuation bytes go first.
    wide=$(LC_ALL=C tr -d '\200-\277' <"$1" | LC_ALL=C awk 'length > 80 { print NR ", " length; exit }')
    [[ -z $wide ]] || fail "$1: line $wide columns wide, more than 80"
    echo "$1: the listing at line $listing, the command at line $command, and before" \
        "\"Something to try\" only the sections that teach; no line past 80 columns"
}

if [[ ${1:-} == --self-test ]]; then
    checkout_first "the first-screen check" check README.md
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    # Each fault: what the refusal must say, a tab, and the sed script that
    # plants it in a copy.
    faults=(
        'come the sections: Install;What it prints'$'\t''/^## What it prints$/i ## Install\n\nSee below.\n'
        'it gives other commands'$'\t''/^## Read them in pairs$/i ```sh\ncmake --workflow --preset test\n```\n'
        'the listing begins at line'$'\t''/^## What it prints$/i \\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n'
        'the command begins at line'$'\t''/^## Run it$/i \\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n'
        'Building the code'$'\t''s/^## Reading the code$/## Building the code/'
        'the command that builds and runs swop is not there'$'\t''s/^cmake --workflow --preset release \&\& build\/release\/swop$/cmake --workflow --preset release/'
        'it gives other commands'$'\t''0,/^## Something to try$/s/^```sh$/```/'
        'columns wide, more than 80'$'\t''s/^\(Line 5.s .*\)$/\1, and made wider than 80 columns/'
    )
    for fault in "${faults[@]}"; do
        refusal=${fault%%$'\t'*}
        fault=${fault#*$'\t'}
        sed "$fault" README.md >"$scratch/README.md"
        ! cmp -s README.md "$scratch/README.md" || fail "self-test: no fault planted by $fault"
        must_refuse "a README with a fault, $fault" "$scratch/refusal" check "$scratch/README.md"
        grep -qF -- "$refusal" "$scratch/refusal" ||
            fail "the first-screen check refused $fault, but not for it: $(cat "$scratch/refusal")"
        echo "first-screen check refused: $(sed "s|^$scratch/||" "$scratch/refusal")"
    done
    # And a README whose listing is not the program's: its first line, as the
    # tests expect it, changed.
    line=$first_line awk '$0 == ENVIRON["line"] { $0 = "X" $0 } { print }' README.md >"$scratch/README.md"
    ! cmp -s README.md "$scratch/README.md" || fail "self-test: the listing's first line is not in README.md"
    must_refuse "a README whose listing is not the program's" "$scratch/refusal" check "$scratch/README.md"
    grep -qF "the listing's first line" "$scratch/refusal" ||
        fail "the first-screen check refused a README whose listing is not the program's, but not for it"
    echo "first-screen check refused: $(sed "s|^$scratch/||" "$scratch/refusal")"
    exit 0
fi
check "${1:-README.md}"
