#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How deep the stack of each Linux program goes, in a normal run and in one
# whose output fails (on /dev/full): every processor that cmake/processors.txt
# says how qemu-user runs, side by side, each measured the same way, under
# qemu-user, which can log the stack pointer at the start of every block of
# code it runs (-d cpu,nochain). A run's depth is its first stack pointer
# less its smallest. qemu-user ignores a stack limit, so this is how CI sees
# what the other processors' programs need; the stack test
# (tests/stack_limit_test.cpp) measures a real machine's x86-64 program,
# under a limit. For the test preset's Debug program, linked dynamically,
# and the release preset's, linked statically, each built here for each
# processor, it requires, by the stack's size in tests/stack_need.hpp and
# the processor's bound in its row, as that header compiled with the
# build's own compiler has them:
# - each run at most Stack_Limit deep;
# - the failing run at most Most_Extra_For_A_Failure deeper than the normal;
# - in the release program, whose symbols say where the program's own code
#   lies: that code no deeper in the failing run than in the normal one, so
#   that the report's own path cannot grow unseen beneath the unwinder's
#   frames, which go deeper still.
# Usage: check_stack_depth.sh              measures, and fails on any bound passed
#        check_stack_depth.sh --self-test  measures this checkout, and only if
#                                          it passes, refuses a copy whose report
#                                          takes a 4 KiB buffer, on every processor
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Each processor that cmake/processors.txt says how qemu-user runs: its
# name, its toolchain file (- for this machine's), how qemu-user runs its
# programs, the registers that qemu's log gives its program counter and its
# stack pointer in, and the most extra stack a failing run may take. Every
# Linux toolchain file in cmake/ must be measured, and every processor
# measured must have its row in doc/platforms.md's table.
processors=()
measured=()
while IFS='|' read -r processor _ toolchain _ emulator registers extra _; do
    [[ $emulator != - && $registers != - ]] || continue
    [[ $extra =~ ^[0-9]+$ ]] ||
        fail "cmake/processors.txt gives $processor no most extra stack for a failing run (its 7th field)"
    processors+=("$processor|$toolchain|$emulator|$registers|$extra")
    measured+=("$processor")
    grep -q "^| Linux ${processor}[ ,(]" doc/platforms.md ||
        fail "doc/platforms.md's table has no row that begins \"| Linux $processor\": add its line there"
done < <(processor_rows)
for toolchain in cmake/*-linux-*.cmake; do
    [[ " ${processors[*]} " == *"|$toolchain|"* ]] ||
        fail "$toolchain is a Linux toolchain that this check does not measure: give its row in" \
            "cmake/processors.txt how qemu-user runs it, its registers and its bound"
done

if [[ ${1:-} == --self-test ]]; then
    checkout_first "the stack depth check" "$PWD/.ci/check_stack_depth.sh"
    copy_with_larger_report "$scratch/copy"
    if "$scratch/copy/.ci/check_stack_depth.sh" >"$scratch/check.log" 2>&1; then
        cat "$scratch/check.log"
        fail "the stack depth check passed a report that takes a 4 KiB buffer"
    fi
    for processor in "${measured[@]}"; do
        grep -q "^$processor, release: the program's own code goes" "$scratch/check.log" ||
            { cat "$scratch/check.log"; fail "the stack depth check did not see the larger report on $processor"; }
    done
    echo "stack depth check refused a report with a 4 KiB buffer:"
    grep "^[^ ]*.*: the program's own code goes" "$scratch/check.log"
    exit 0
fi

# The deepest stack of a run of PROGRAM with its standard output on OUTPUT,
# with an empty environment but one short variable, in bytes below its
# first stack pointer; then the deepest at the start of a block of code that
# lies in one of RANGES ("START SIZE" lines, in hexadecimal), or - if none.
# The values are compared as strings of hexadecimal digits of the same width,
# prefixed so that awk never takes them for numbers.
deepest() { # PROGRAM OUTPUT "PC_REGISTER SP_REGISTER" RANGES EMULATOR...
    local program=$1 output=$2 ranges=$4 pc_register sp_register
    read -r pc_register sp_register <<<"$3"
    shift 4
    { env -i SWOP=1 "$@" -d cpu,nochain -D /dev/fd/3 "$program" >"$output" 2>/dev/null || true; } 3>&1 |
        LC_ALL=C grep -E "(^| )($pc_register|$sp_register)(=| +[0-9a-f])" |
        pc_register=$pc_register sp_register=$sp_register ranges=$ranges awk '
            function value(hex,   n, k) {
                n = 0
                for (k = 2; k <= length(hex); k++) n = n * 16 + index("0123456789abcdef", substr(hex, k, 1)) - 1
                return n
            }
            BEGIN {
                pc_register = ENVIRON["pc_register"]; sp_register = ENVIRON["sp_register"]
                count = split(ENVIRON["ranges"], lines, "\n")
                for (k = 1; k <= count; k++) {
                    split(lines[k], range, " ")
                    low[k] = "x" range[1]
                    high[k] = sprintf("x%0" length(range[1]) "x", value(low[k]) + value("x" range[2]))
                }
            }
            {
                # A register is logged as NAME=VALUE (x86-64, ARM) or as
                # NAME and VALUE apart (RISC-V: "x2/sp    0000004000800680").
                for (k = 1; k <= NF; k++) {
                    if (index($k, "=")) {
                        split($k, field, "=")
                    } else {
                        field[1] = $k; field[2] = $(k + 1)
                    }
                    if (field[1] == pc_register) pc = "x" field[2]
                    if (field[1] == sp_register) sp = "x" field[2]
                }
            }
            pc != "" && sp != "" {
                if (first == "") first = sp
                if (deepest == "" || sp < deepest) deepest = sp
                for (k = 1; k <= count; k++) {
                    if (pc >= low[k] && pc < high[k]) {
                        if (own == "" || sp < own) own = sp
                        break
                    }
                }
                pc = ""; sp = ""
            }
            END {
                if (first == "") exit 1
                printf "%d %s\n", value(first) - value(deepest), own == "" ? "-" : value(first) - value(own)
            }'
}

problems=()
# The processors' column is as wide as the longest name.
width=9
for processor in "${measured[@]}"; do
    ((${#processor} <= width)) || width=${#processor}
done
printf '%-*s %-8s %8s %8s %6s %6s %9s %9s\n' "$width" processor build normal failing extra bound \
    "own code:" "failing"
for entry in "${processors[@]}"; do
    IFS='|' read -r processor toolchain emulator registers extra_bound <<<"$entry"
    read -ra emulator <<<"$emulator"
    for preset in test release; do
        directory=build/stack-depth/${processor// /-}-$preset
        options=(-D BUILD_TESTING=OFF)
        [[ $toolchain == - ]] || options+=(--toolchain "$PWD/$toolchain")
        rm -rf "$directory" && mkdir -p build/stack-depth
        cmake --preset "$preset" -B "$directory" "${options[@]}" >"$directory.log" 2>&1 ||
            { cat "$directory.log"; fail "$processor, $preset: configure failed"; }
        cmake --build "$directory" --parallel 4 >>"$directory.log" 2>&1 ||
            { cat "$directory.log"; fail "$processor, $preset: the build failed"; }
        compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER "\(.*\)")$/\1/p' "$directory"/CMakeFiles/*/CMakeCXXCompiler.cmake)
        symbols=$(sed -n 's/^CMAKE_NM:[A-Z]*=//p' "$directory/CMakeCache.txt")

        # The bounds, as the stack test compiled for this processor has them:
        # its build gives the header the row's bound, as this does.
        printf '%s\n' '#include "stack_need.hpp"' '#include <cstdio>' \
            'int main() { std::printf("%zu %zu\n", stack_need::Stack_Limit,' \
            '    stack_need::Most_Extra_For_A_Failure.value_or(0)); }' >"$scratch/bounds.cpp"
        "$compiler" -std=c++17 -static -I tests -D "SWOP_MOST_EXTRA_FOR_A_FAILURE=$extra_bound" \
            "$scratch/bounds.cpp" -o "$scratch/bounds"
        read -r limit extra_bound < <("${emulator[@]}" "$scratch/bounds") ||
            fail "$processor: the program that reads tests/stack_need.hpp printed no bounds"
        ((extra_bound > 0)) || fail "$processor: tests/stack_need.hpp gives it no bound"

        # Where the program's own code lies, in a program at a fixed address.
        ranges=""
        if [[ $(readelf -h "$directory/swop" | sed -n 's/^ *Type: *\([A-Z]*\).*/\1/p') == EXEC ]]; then
            ranges=$("$symbols" -S -C --defined-only "$directory/swop" |
                awk '$3 ~ /^[Tt]$/ && ($4 ~ /^(demonstration|console_output)::/ || $4 == "main") { print $1, $2 }')
            [[ -n $ranges ]] || fail "$processor, $preset: no symbols of the program's own code"
        fi
        read -r normal own_normal < <(deepest "$directory/swop" /dev/null "$registers" "$ranges" "${emulator[@]}") ||
            fail "$processor, $preset: qemu-user logged no stack pointer"
        read -r failing own_failing < <(deepest "$directory/swop" /dev/full "$registers" "$ranges" "${emulator[@]}") ||
            fail "$processor, $preset: qemu-user logged no stack pointer"
        printf '%-*s %-8s %8d %8d %6d %6d %9s %9s\n' "$width" "$processor" "$preset" "$normal" "$failing" \
            $((failing - normal)) "$extra_bound" "$own_normal" "$own_failing"

        for depth in "$normal" "$failing"; do
            ((depth <= limit)) || problems+=("$processor, $preset: a run goes $depth bytes deep, past $limit")
        done
        ((failing - normal <= extra_bound)) ||
            problems+=("$processor, $preset: a failing run goes $((failing - normal)) bytes deeper than a normal one, past $extra_bound")
        if [[ -n $ranges ]] && ((own_failing > own_normal)); then
            problems+=("$processor, $preset: the program's own code goes $own_failing bytes deep in a failing run, deeper than its $own_normal in a normal one")
        fi
    done
done
if ((${#problems[@]} > 0)); then
    printf '%s\n' "${problems[@]}" >&2
    exit 1
fi
echo "stack depth: every program within its processor's bounds, and its own code no deeper when output fails"
