#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README is a learner's page first: the listing's first line within its
# first 40 lines, the command that builds and runs swop within its first 60,
# and before "Something to try" only the sections that teach, with the one
# command and the compiler-only line as the only commands to type: nothing
# about building, testing, installing or platforms beyond those.
# Usage: check_readme_first_screen.sh [README]   (README.md by default)
#        check_readme_first_screen.sh --self-test: refuses faulty copies first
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

check() { # README
    local listing command sections commands
    listing=$(grep -n -m 1 '^ in main program before call, values of x, y, and z are' "$1" | cut -d: -f1)
    [[ -n $listing && $listing -le 40 ]] || fail "$1: the listing begins at line ${listing:-none}, not within 40"
    command=$(grep -n -m 1 -xF 'cmake --workflow --preset release && build/release/swop' "$1" | cut -d: -f1)
    [[ -n $command && $command -le 60 ]] || fail "$1: the command begins at line ${command:-none}, not within 60"
    sections=$(sed -n '/^## Something to try$/q; s/^## //p' "$1")
    [[ $sections == "$teaching_sections" ]] ||
        fail "$1: before \"Something to try\" come the sections: $(paste -sd ';' <<<"$sections")"
    commands=$(sed -n '/^## Something to try$/q; /^```\(sh\|bat\)$/,/^```$/p' "$1" | grep -v '^```')
    [[ $commands == "$first_commands" ]] ||
        fail "$1: before \"Something to try\" it gives other commands: $(paste -sd ';' <<<"$commands")"
    echo "$1: the listing at line $listing, the command at line $command, and before" \
        "\"Something to try\" only the sections that teach"
}

if [[ ${1:-} == --self-test ]]; then
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    # Each fault, as the sed script that plants it in a copy.
    faults=(
        '/^## What it prints$/i ## Install\n\nSee below.\n'
        '/^## Read them in pairs$/i ```sh\ncmake --workflow --preset test\n```\n'
        '/^## What it prints$/i \\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n'
        '/^## Run it$/i \\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n'
        's/^## Reading the code$/## Building the code/'
    )
    for fault in "${faults[@]}"; do
        sed "$fault" README.md >"$scratch/README.md"
        ! cmp -s README.md "$scratch/README.md" || fail "self-test: no fault planted by $fault"
        if (check "$scratch/README.md") >/dev/null 2>"$scratch/refusal"; then
            fail "the first-screen check passed a README with a fault: $fault"
        fi
        echo "first-screen check refused: $(sed "s|^$scratch/||" "$scratch/refusal")"
    done
    exit 0
fi
check "${1:-README.md}"
