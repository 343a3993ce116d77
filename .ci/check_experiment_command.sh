#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README's quiet command for each experiment, cmake -P
# cmake/experiment.cmake ID, run on a copy of the project for every question
# the README asks: it must show exactly what the README's answer says, and
# only that. Of what it prints, the lines it marks with "* " must be the
# answer's "line N:" and "new line:" lines, in order ("·" standing for a
# last space), but for a "line N:" that reads as the listing has it; where it says "It does not build:", the lines after that
# must be the answer's words of one of its compilers (GCC's with straight
# quotes, as outside a UTF-8 locale), or an MSVC error C3892. The command
# never reads the answers, so this holds it to them.
# It runs in the hosted workflow too, so it keeps to what macOS's bash 3.2
# and BSD sed take.
# Usage: check_experiment_command.sh [--self-test]
#        --self-test: refuses a copy whose command marks no changed line first
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh

# The lines of answer ID's blocks whose info string is KIND, as README has them.
answer_block() { # README ID KIND
    sed -n "/^<summary>Answer ${2//./\\.}<\/summary>$/,/^<\/details>$/p" "$1" |
        sed -n "/^\`\`\`text $3$/,/^\`\`\`$/p" | sed '1d;$d'
}

# Answer ID's lines that differ from the listing: a "line N:" that reads as
# the listing's line N only shows where the new lines after it stand.
changed_lines() { # README ID
    local listing=() line number
    while IFS= read -r line; do listing+=("$line"); done < <(expected_listing)
    answer_block "$1" "$2" prints | sed 's/·$/ /' | while IFS= read -r line; do
        if [[ $line =~ ^line\ ([0-9]+):\ (.*)$ ]]; then
            number=${BASH_REMATCH[1]}
            [[ ${BASH_REMATCH[2]} != "${listing[number - 1]}" ]] || continue
        fi
        printf '%s\n' "$line"
    done
}

check() { # FOLDER
    local questions=() question shown expected words
    while IFS= read -r question; do
        questions+=("$question")
    done < <(sed -n 's/^\*\*Question \([0-9.]*\)\.\*\*.*/\1/p' "$1/README.md")
    ((${#questions[@]} > 0)) || fail "$1/README.md asks no question"
    for question in "${questions[@]}"; do
        # Windows's programs end their lines with CR LF.
        shown=$(cd "$1" && cmake -P cmake/experiment.cmake "$question" 2>&1 | tr -d '\r') ||
            fail "the command for question $question failed: $shown"
        expected=$(changed_lines "$1/README.md" "$question")
        if [[ -n $(answer_block "$1/README.md" "$question" prints) ]]; then
            [[ $(sed -n 's/^\* //p' <<<"$shown") == "$expected" ]] ||
                fail "question $question: the command marks other lines than the answer's:" \
                    $'\n'"$expected"$'\nIt showed:\n'"$shown"
        else
            words=$(sed -n '/^It does not build:$/,$p' <<<"$shown" | sed "1d; s/[‘’]/'/g")
            [[ $words == "$(answer_block "$1/README.md" "$question" gcc | sed "s/[‘’]/'/g")" ||
                $words == "$(answer_block "$1/README.md" "$question" clang)" ||
                $words == *"error C3892"* ]] ||
                fail "question $question: the command shows other words than the answer's:" \
                    $'\n'"$shown"
        fi
        echo "question $question: the command shows what its answer says"
    done
}

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
copy_sources "$copy"
if [[ ${1:-} == --self-test ]]; then
    cp -r "$copy" "$copy/../marks-nothing.$$"
    faulty=$copy/../marks-nothing.$$
    sed -i 's/^        set(mark "\*")$/        set(mark " ")/' "$faulty/cmake/experiment.cmake"
    must_refuse "a command that marks no changed line" "$copy/log" check "$faulty"
    rm -rf "$faulty"
    grep -q 'marks other lines' "$copy/log" || fail "it was refused for another reason: $(cat "$copy/log")"
    echo "check_experiment_command.sh: refused a command that marks no changed line"
fi
check "$copy"
