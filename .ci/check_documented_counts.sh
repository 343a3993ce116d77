#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The numbers of tests, which the documents give in one place, the table
# between the marks "<!-- test counts: begin -->" and "<!-- test counts:
# end -->" in doc/building.md, held to the builds CI has just made: a row
# for each test preset's build, as CMakePresets.json lists them, with the
# number of tests CTest has registered there; a row for the test preset's
# tests that run the program (labelled runs_program); and a row for those
# that skip where neither strace nor valgrind is installed, counted from a
# run of the test preset's suite in a build configured so
# (build/without-tools), not from the tests' names. The other documents
# point to the table, and give no number of their own. Run after the test
# presets' workflows.
# Usage: check_documented_counts.sh [FOLDER]   (FOLDER: this checkout by default)
#        check_documented_counts.sh --self-test: checks this checkout, and
#        only if it passes, refuses copies with each count in the table
#        made stale, and one with a row missing
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

table_file=doc/building.md
begin_mark='<!-- test counts: begin -->'
end_mark='<!-- test counts: end -->'

# Every test preset's build, as CMakePresets.json lists them: each has its
# own row, but those that run the test preset's suite with another
# compiler, whose count must be the test preset's.
same_as_test=(clang)
declare -A count
presets=()
while read -r build; do
    presets+=("$build")
    [[ -f build/$build/CTestTestfile.cmake ]] ||
        fail "build/$build holds no tests: run \`cmake --workflow --preset $build\` in $PWD first" \
            "(CI's .ci/run runs every test preset's workflow before this check)"
    count[$build]=$(registered_tests "build/$build")
done < <(ctest --list-presets | sed -n 's/^ *"\([^"]*\)".*/\1/p')
((${#count[@]} > 0)) || fail "CMakePresets.json lists no test preset"
for build in "${same_as_test[@]}"; do
    [[ ${count[$build]} == "${count[test]}" ]] ||
        fail "build/$build has ${count[$build]} tests, not the test preset's ${count[test]}"
    unset "count[$build]"
done
count[runs_program]=$(ctest --test-dir build/test -N -L '^runs_program$' | sed -n 's/^Total Tests: //p')

# The tests that skip without strace and valgrind: the test preset's suite,
# built where configure finds neither (as on a machine without them, where
# it says so and compiles their paths in as empty), and run.
without_tools=build/without-tools
cmake --preset test -B "$without_tools" -D STRACE_PROGRAM= -D VALGRIND_PROGRAM= \
    >"$scratch/without-tools.log" 2>&1 &&
    cmake --build "$without_tools" --parallel 4 >>"$scratch/without-tools.log" 2>&1 ||
    { cat "$scratch/without-tools.log" >&2; fail "the build without strace and valgrind failed"; }
if ! says "$scratch/without-tools.log" "strace not found" ||
    ! says "$scratch/without-tools.log" "valgrind not found"; then
    fail "$without_tools: configure found strace or valgrind, though told there is none"
fi
ctest --test-dir "$without_tools" --parallel 4 >"$scratch/run.log" 2>&1 ||
    { cat "$scratch/run.log" >&2; fail "the suite failed in the build without strace and valgrind"; }
count[without_tools]=$(grep -c '^[[:space:]]*[0-9]* - .* (Skipped)$' "$scratch/run.log" || true)
((count[without_tools] > 0)) || fail "no test skipped without strace and valgrind"

# The rows of the table in FILE: "NAME NUMBER" lines, from each row whose
# first cell is a name in backquotes and whose second is a number.
table_rows() { # FILE
    begin=$begin_mark end=$end_mark awk '
        $0 == ENVIRON["end"] { inside = 0 }
        inside && /^\| *`[a-z_0-9-]+` *\| *[0-9]+ *\|/ {
            split($0, cells, "|"); name = cells[2]; number = cells[3]
            gsub(/[ `]/, "", name); gsub(/ /, "", number)
            print name, number
        }
        $0 == ENVIRON["begin"] { inside = 1 }' "$1"
}

check() { # FOLDER
    local file=$1/$table_file name number hint problems=()
    local -A said
    while read -r name number; do
        said[$name]=$number
    done < <(table_rows "$file")
    ((${#said[@]} > 0)) || fail "$table_file has no table of test counts between \"$begin_mark\" and \"$end_mark\""
    for name in "${!count[@]}"; do
        if [[ -z ${said[$name]:-} ]]; then
            hint=""
            [[ " ${presets[*]} " != *" $name "* ]] ||
                hint=" (or, if the preset $name runs the test preset's suite with another compiler, add it to same_as_test in $0)"
            problems+=("$table_file's table of test counts has no row for $name, which has ${count[$name]} tests: add \"| \`$name\` | ${count[$name]} | ... |\"$hint")
        elif [[ ${said[$name]} != "${count[$name]}" ]]; then
            problems+=("$table_file says ${said[$name]} where $name is ${count[$name]}: its row in the table of test counts")
        fi
    done
    for name in "${!said[@]}"; do
        [[ -n ${count[$name]:-} ]] ||
            problems+=("$table_file's table of test counts has a row for $name, which no build here counts")
    done
    if ((${#problems[@]} > 0)); then
        printf '%s\n' "${problems[@]}" >&2
        return 1
    fi
    echo "the documents' test counts are the builds': ${count[test]} on Linux," \
        "${count[runs_program]} of them that run the program, ${count[without_tools]} that skip" \
        "without strace and valgrind; sanitize ${count[sanitize]}, arm64 ${count[arm64]}," \
        "windows ${count[windows]}"
}

if [[ ${1:-} == --self-test ]]; then
    checkout_first "the documented-count check" check "$PWD"
    while read -r name number; do
        rm -rf "$scratch/copy" && mkdir "$scratch/copy"
        copy_sources "$scratch/copy"
        # The row's number, one more; and then the row gone.
        for fault in stale missing; do
            name=$name number=$number fault=$fault awk '
                index($0, "| `" ENVIRON["name"] "` |") == 1 {
                    if (ENVIRON["fault"] == "missing") next
                    sub("\\| *" ENVIRON["number"] " *\\|", "| " (ENVIRON["number"] + 1) " |")
                }
                { print }' "$table_file" >"$scratch/copy/$table_file"
            ! cmp -s "$table_file" "$scratch/copy/$table_file" || fail "self-test: no fault planted in $name's row"
            must_refuse "a $table_file with $name's row $fault" "$scratch/refusal" check "$scratch/copy"
            if [[ $fault == stale ]]; then
                expected="$table_file says $((number + 1)) where $name is $number"
            else
                expected="$table_file's table of test counts has no row for $name"
            fi
            grep -qF "$expected" "$scratch/refusal" ||
                { cat "$scratch/refusal" >&2; fail "the count check refused $name's row $fault, but not for it"; }
            echo "documented-count check refused: $(head -n 1 "$scratch/refusal")"
        done
    done < <(table_rows "$table_file")
    exit 0
fi
check "${1:-$PWD}"
