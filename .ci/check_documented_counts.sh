#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The numbers of tests that the documents give, as counts below lists them,
# held to the numbers that CTest has registered in the builds CI has just
# made: the test preset's
# (build/test), with the tests that run the program among them and those
# that skip without valgrind or strace, and each other test preset's, as
# CMakePresets.json lists them. Run after their workflows.
# Usage: check_documented_counts.sh [FOLDER]   (FOLDER: this checkout by default)
#        check_documented_counts.sh --self-test: checks this checkout, and
#        only if it passes, refuses copies with a stale count planted in
#        each document that gives one
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Every test preset's build, as CMakePresets.json lists them: each has its
# own count in the documents, but those that run the test preset's suite
# with another compiler, whose count must be the test preset's.
same_as_test=(clang)
declare -A count
presets=()
while read -r build; do
    presets+=("$build")
    [[ -f build/$build/CTestTestfile.cmake ]] || fail "build/$build holds no tests: run its workflow first"
    count[$build]=$(registered_tests "build/$build")
done < <(ctest --list-presets | sed -n 's/^ *"\([^"]*\)".*/\1/p')
((${#count[@]} > 0)) || fail "CMakePresets.json lists no test preset"
for build in "${same_as_test[@]}"; do
    [[ ${count[$build]} == "${count[test]}" ]] ||
        fail "build/$build has ${count[$build]} tests, not the test preset's ${count[test]}"
    unset "count[$build]"
done
# How many of the test preset's tests match REGEX.
matching() { # REGEX
    ctest --test-dir build/test -N -R "$1" | sed -n 's/^Total Tests: //p'
}
count[runs_program]=$(ctest --test-dir build/test -N -L '^runs_program$' | sed -n 's/^Total Tests: //p')
count[others]=$((count[test] - count[runs_program]))
# The tests that need valgrind or strace, and skip without them.
count[memcheck]=$(matching '\.IsCleanUnderMemcheck$')
count[injected]=$(matching '^Injected_Failure\.')
count[refused_cases]=$(matching 'Refused_Signal_Set_Up\.')
count[refused]=$((count[refused_cases] + $(matching '^Both_Refused\.')))
count[need_tools]=$((count[memcheck] + count[injected] + count[refused]))

# Each count that a document gives: the file, the words around the numbers
# (each (.*) a number), and which builds' counts they are.
counts=(
    "README.md|suite: (.*) tests on Linux|test"
    "doc/building.md|runs (.*) tests on Linux|test"
    "doc/building.md|where exactly the (.*) tests labelled|runs_program"
    "doc/building.md|\`sanitize\` ((.*) tests)|sanitize"
    "doc/building.md|\`arm64\` ((.*) tests)|arm64"
    "doc/building.md|\`windows\` ((.*) tests)|windows"
    "doc/packaging.md|(.*) of its (.*) tests must fail, exactly those labelled|runs_program test"
    "doc/packaging.md|run the program, and the other (.*), which do not|others"
    "doc/platforms.md|the whole suite ((.*) tests), with memcheck; under ASan and UBSan, (.*) of them|test sanitize"
    "doc/platforms.md|all but memcheck and the (.*) refused-signal tests|refused"
    "doc/building.md|the (.*) refused-signal tests|refused"
    "README.md|Without them, (.*) of the tests are skipped|need_tools"
    "README.md|by the (.*) tests that inject failed writes and by the (.*) that make the program's signal calls fail: the (.*) cases of|injected refused refused_cases"
    "doc/packaging.md|let its (.*) tests that need them run rather than skip|need_tools"
    "doc/packaging.md|Without strace and valgrind, (.*) tests skip|need_tools"
)

# A test preset whose count no document gives is one added without it.
named=" "
for entry in "${counts[@]}"; do
    named+="${entry##*|} "
done
for build in "${presets[@]}"; do
    [[ " ${same_as_test[*]} " != *" $build "* ]] || continue
    [[ $named == *" $build "* ]] ||
        fail "the test preset $build has no number of tests in the documents: give it in" \
            "doc/building.md's table of presets and add it to counts in $0, or, if it runs" \
            "the test preset's suite with another compiler, to same_as_test"
done

check() { # FOLDER
    numbers_agree "$1" count "${counts[@]}" >&2 || return 1
    echo "the documents' test counts are the builds': ${count[test]} on Linux," \
        "${count[runs_program]} of them that run the program; sanitize ${count[sanitize]}," \
        "arm64 ${count[arm64]}, windows ${count[windows]}"
}

if [[ ${1:-} == --self-test ]]; then
    checkout_first "the documented-count check" check "$PWD"
    for entry in "${counts[@]}"; do
        file=${entry%%|*}
        words=${entry#*|}
        words=${words%|*}
        rm -rf "$scratch/copy" && mkdir "$scratch/copy"
        copy_sources "$scratch/copy"
        # The document's first number there, one more.
        numbers_said "$file" "$words" >"$scratch/numbers" || fail "$file no longer says \"$words\""
        said=$(head -n 1 "$scratch/numbers")
        pattern=$(phrase_pattern "$words")
        tr -s '[:space:]' ' ' <"$file" | grep -oE -- "$pattern" | head -n 1 >"$scratch/phrase"
        phrase=$(<"$scratch/phrase")
        planted=${phrase/$said/$((said + 1))}
        phrase=$phrase planted=$planted awk '
            { text = text $0 "\n" }
            END { phrase = ENVIRON["phrase"]; planted = ENVIRON["planted"]
                  gsub(/[ \n]+/, " ", text); i = index(text, phrase)
                  printf "%s", substr(text, 1, i - 1) planted substr(text, i + length(phrase)) }' \
            "$file" >"$scratch/copy/$file"
        must_refuse "a $file with a count planted" "$scratch/refusal" check "$scratch/copy"
        grep -qF "$file says $((said + 1)) where" "$scratch/refusal" ||
            { cat "$scratch/refusal" >&2; fail "the count check refused $file, but not for its fault"; }
        echo "documented-count check refused: $(grep -F "$file says" "$scratch/refusal" | head -n 1)"
    done
    exit 0
fi
check "${1:-$PWD}"
