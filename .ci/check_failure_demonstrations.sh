#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the commands that README.md gives under "When output fails", as a
# reader would type them (each command the man page shows that runs swop and
# echoes its status must be one of them), in sh (dash), bash and zsh: each
# must print the report and then 1, every time. Each runs 20 times in each
# shell; the one with a pipe, which depends on timing, 100 times, 20 at once
# so that the machine is busy.
# Usage: check_failure_demonstrations.sh PROGRAM_DIRECTORY, the folder that
# holds swop.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
PATH=$(realpath "$1"):$PATH
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

mapfile -t commands < <(awk '/^## When output fails/ { section = 1 }
                             section && /^```sh$/ { block = 1; next }
                             block && /^```$/ { exit }
                             block { print }' README.md)
((${#commands[@]} >= 4)) || fail "README.md gives no commands under \"When output fails\""
# The man page shows the same commands.
while read -r command; do
    printf '%s\n' "${commands[@]}" | grep -qxF -- "$command" ||
        fail "doc/swop.1 shows a command that README.md does not: $command"
done < <(sed -n 's/^\$ \(.*swop.*echo.*\)$/\1/p' doc/swop.1)
expected=$'\nraised console_output::Device_Error : Put_Line could not write the whole line\n1'

run() { # SHELL COMMAND RUN: fails unless the command prints the report, then 1
    local output
    output=$(cd "$scratch" && "$1" -c "$2" 2>&1) || true
    [[ $output == "$expected" ]] || fail "$1, run $3: $2"$'\n'"printed: $output"
}

for shell in dash bash zsh; do
    for command in "${commands[@]}"; do
        if [[ $command == *"|"* ]]; then
            for batch in 1 2 3 4 5; do
                runs=()
                for run in $(seq 20); do
                    run "$shell" "$command" "$batch.$run" &
                    runs+=($!)
                done
                for run in "${runs[@]}"; do
                    wait "$run" || exit 1
                done
            done
            echo "$shell, 100 times: $command"
        else
            for run in $(seq 20); do
                run "$shell" "$command" "$run"
            done
            echo "$shell, 20 times: $command"
        fi
    done
done
