#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the documents show of the program's output, held to what PROGRAM
# prints: the README's eight lines, the man page's example run and the first
# lines of the Windows console run in doc/windows.md, each with the mark it
# uses for the space that ends a heading (the README's and windows.md's
# "·", the man page's \(pc) read as that space; every failure report they
# show, as the report of a failed first write; and the sizes they give, as
# tests/expected_writes.inc has them: the number of writes, and the bytes
# with LF and with CR LF line ends. And the code the README points a reader
# to: each function by its name and file.
# Usage: check_documented_output.sh PROGRAM [FOLDER]   (FOLDER: this checkout by default)
#        check_documented_output.sh --self-test PROGRAM: checks this checkout,
#        and only if it passes, refuses copies with a stale line or count
#        planted in each document
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Each size that a document gives: the file, the words around the numbers
# (each (.*) a number), and what the numbers are: writes, lf (the listing's
# bytes with LF line ends) or crlf (with CR LF).
sizes=(
    "README.md|goes out as a write of its own, (.*) writes and (.*) bytes in all|writes lf"
    "doc/swop.1|line end is a single write, (.*) in all, (.*) bytes.|writes lf"
    "doc/windows.md|On Windows the listing is (.*) bytes, not (.*):|crlf lf"
    "doc/windows.md|with room for all (.*) bytes, the listing and status 0|crlf"
    "doc/windows.md|Each of the (.*) writes is cut where it starts|writes"
    "doc/failures.md|tests fail each of the (.*) writes in turn|writes"
    "doc/security.md|a run is start-up and (.*) writes|writes"
    "BENCHMARKS.md|A run of swop is process start-up plus (.*) writes|writes"
    "BENCHMARKS.md|makes the same (.*) \`write\` calls|writes"
    "BENCHMARKS.md|writes to standard output | (.*) | (.*) ||writes writes"
)

# The lines of the block that follows the line FIRST in FILE, up to the line
# LAST, each mark of a heading's last space read as a space.
block_after() { # FILE FIRST LAST
    first=$2 last=$3 awk '
        BEGIN { first = ENVIRON["first"]; last = ENVIRON["last"] }
        $0 == last && inside { exit }
        inside { sub(/·$/, " "); sub(/\\\(pc$/, " "); print }
        $0 == first { inside = 1 }' "$1"
}

check() { # PROGRAM FOLDER
    local program=$1 folder=$2 problems=()
    [[ -x $program ]] || fail "$program: no such program"
    "$program" >"$scratch/listing"
    "$program" >/dev/full 2>"$scratch/report" || true
    local raised
    raised=$(sed -n '2p' "$scratch/report")
    [[ -n $raised ]] || fail "$program wrote no report on /dev/full"

    # The listings.
    sed -n '/^## What it prints$/,/^## /p' "$folder/README.md" >"$scratch/section"
    block_after "$scratch/section" '```' '```' >"$scratch/readme"
    cmp -s "$scratch/readme" "$scratch/listing" ||
        problems+=("README.md: the listing under \"What it prints\" is not what swop prints")
    block_after "$folder/doc/swop.1" '$ swop' '.Ed' >"$scratch/manual"
    cmp -s "$scratch/manual" "$scratch/listing" ||
        problems+=("doc/swop.1: the example run is not what swop prints")
    block_after "$folder/doc/windows.md" 'C:\> swop.exe' '...' >"$scratch/windows"
    [[ -s $scratch/windows ]] && cmp -s "$scratch/windows" <(head -n "$(wc -l <"$scratch/windows")" "$scratch/listing") ||
        problems+=("doc/windows.md: the console run's lines are not the first lines swop prints")

    # The reports.
    local document line
    for document in README.md doc/failures.md doc/swop.1; do
        while IFS= read -r line; do
            [[ $line == "$raised" ]] ||
                problems+=("$document: its report \"$line\" is not swop's, \"$raised\"")
        done < <(grep '^raised ' "$folder/$document" || true)
        grep -q "^$raised\$" "$folder/$document" || problems+=("$document shows no report")
    done

    # The sizes.
    local -A size
    size[writes]=$(expected_write_count "$folder")
    ((size[writes] > 0)) || fail "tests/expected_writes.inc holds no write"
    size[lf]=$(wc -c <"$scratch/listing")
    size[crlf]=$((size[lf] + $(wc -l <"$scratch/listing")))
    local disagreements
    mapfile -t disagreements < <(numbers_agree "$folder" size "${sizes[@]}" || true)
    problems+=("${disagreements[@]}")

    # The code the README points to: each "`NAME` in `FILE`" of its "Reading
    # the code" names a function that FILE defines, on a line that opens it.
    local name source pointed=0
    while read -r name source; do
        pointed=$((pointed + 1))
        name=$name awk 'index($0, ENVIRON["name"] "(") == 1 || index($0, " " ENVIRON["name"] "(") { if (/\{$/) found = 1 }
            END { exit !found }' "$folder/$source" ||
            problems+=("README.md: $source defines no $name")
    done < <(awk '/^## Reading the code$/ { on = 1; next } on && NF { print; seen = 1; next }
            on && seen { exit }' "$folder/README.md" |
        tr -s '[:space:]' ' ' | grep -oE '`[A-Za-z_]+` in `[a-z_/]+\.cpp`' |
        sed -E 's/^`([A-Za-z_]+)` in `([^`]+)`$/\1 \2/')
    ((pointed > 0)) || problems+=("README.md's \"Reading the code\" points to no function")

    if ((${#problems[@]} > 0)); then
        printf '%s\n' "${problems[@]}" >&2
        return 1
    fi
    echo "the documents show the listing and the report as swop prints them, and their sizes:" \
        "${size[writes]} writes, ${size[lf]} bytes, ${size[crlf]} with CR LF"
}

# In a copy of FILE in FOLDER, the first line that is OLD becomes NEW.
plant_line() { # FOLDER FILE OLD NEW
    old=$3 new=$4 awk '!done && $0 == ENVIRON["old"] { $0 = ENVIRON["new"]; done = 1 } { print }' \
        "$2" >"$1/$2"
}

if [[ ${1:-} == --self-test ]]; then
    program=$2
    checkout_first "the documented-output check" check "$program" "$PWD"
    # The faults follow from what the program prints, so that a changed
    # heading leaves them faults: a line of the listing, or of the report,
    # made another in a document, and a size made another.
    mapfile -t lines < <("$program")
    raised=$("$program" 2>&1 >/dev/full | sed -n '2p' || true)
    writes=$(expected_write_count)
    lf=$("$program" | wc -c)
    crlf=$((lf + ${#lines[@]}))
    # Each fault: the file, the line there and what it becomes (or a sed
    # script and nothing), and the start of what the check must say of it.
    faults=(
        "README.md|${lines[0]% }·|${lines[0]% } ·|README.md: the listing"
        "README.md|${lines[7]}|${lines[7]%?}9|README.md: the listing"
        "doc/swop.1|${lines[2]% }\\(pc|${lines[2]% }|doc/swop.1: the example run"
        "doc/windows.md|${lines[1]}|${lines[1]%?}9|doc/windows.md: the console run"
        "doc/failures.md|$raised|${raised% *}|doc/failures.md: its report"
        "README.md|s/ $writes writes and/ $((writes + 1)) writes and/||README.md says $((writes + 1)) where"
        "doc/windows.md|s/listing is $crlf bytes/listing is $lf bytes/||doc/windows.md says $lf where"
        "doc/swop.1|s/ in all, $lf bytes/ in all, $crlf bytes/||doc/swop.1 says $crlf where"
        "doc/security.md|s/a run is start-up and $writes writes/a run is start-up and its writes/||doc/security.md no longer says"
        "BENCHMARKS.md|s/\\(writes to standard output .\\) $writes \\(.\\) $writes /\\1 $((writes + 1)) \\2 $((writes - 1)) /||BENCHMARKS.md says $((writes + 1)) where"
        "README.md|s/\`Main_Procedure\` in/\`Main_Program\` in/||defines no Main_Program"
    )
    for fault in "${faults[@]}"; do
        IFS='|' read -r file old new refusal <<<"$fault"
        rm -rf "$scratch/copy" && mkdir "$scratch/copy"
        copy_sources "$scratch/copy"
        if [[ -z $new ]]; then
            sed -z -i "$old" "$scratch/copy/$file" # the file as one line: a phrase may wrap
        else
            plant_line "$scratch/copy" "$file" "$old" "$new"
        fi
        ! cmp -s "$file" "$scratch/copy/$file" || fail "documented output self-test: no fault planted in $file"
        must_refuse "a $file with a fault" "$scratch/refusal" check "$program" "$scratch/copy"
        grep -qF -- "$refusal" "$scratch/refusal" ||
            { cat "$scratch/refusal" >&2; fail "the documented-output check refused $file, but not for its fault"; }
        echo "documented-output check refused: $(grep -F -- "$refusal" "$scratch/refusal" | head -n 1)"
    done
    exit 0
fi
check "$1" "${2:-$PWD}"
