#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows program under Wine, with standard output on /dev/full and
# closed: each run ends with status 1 and the report, with CR LF line ends,
# on standard error. Usage: windows_failure_test.sh EMULATOR PROGRAM
set -u
emulator=$1
program=$2
report=$'\r\nraised console_output::Device_Error : Put_Line could not write the whole line\r\n'
failures=0

check() {
    local name=$1 status=$2 err=${3%x}
    if [[ $status -ne 1 || $err != "$report" ]]; then
        printf '%s: status %s, standard error %q\n' "$name" "$status" "$err"
        failures=$((failures + 1))
    else
        printf '%s: status 1 and the report\n' "$name"
    fi
}

# The x keeps the report's last line end through the command substitution.
err_file=$(mktemp)
trap 'rm -f "$err_file"' EXIT

"$emulator" "$program" >/dev/full 2>"$err_file"
check "stdout on /dev/full" $? "$(cat "$err_file"; printf x)"
"$emulator" "$program" >&- 2>"$err_file"
check "stdout closed" $? "$(cat "$err_file"; printf x)"

exit $((failures > 0))
