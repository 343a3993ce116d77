#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows program under Wine, with standard output on /dev/full, closed,
# and appended to a file that a file-size limit cuts short: each failed run
# ends with status 1 and the report, with CR LF line ends, on standard
# error, and a cut file holds exactly the bytes that fitted.
# Usage: windows_failure_test.sh EMULATOR PROGRAM WRITES, where WRITES is
# tests/expected_writes.inc, the listing write by write.
# The Wine session must be up already (CTest's wine fixture): a wineserver
# started under the file-size limit would be killed by it.
set -u
emulator=$1
program=$2
# The runs' standard error is the program's alone.
export SWOP_WINE_QUIET=1
writes_file=$3
failures=0

# The report of a failed write, with MESSAGE: set in the variable report.
set_report() { # MESSAGE
    printf -v report '\r\nraised console_output::Device_Error : %s\r\n' "$1"
}

check() { # NAME STATUS STANDARD_ERROR [EXPECTED_STATUS EXPECTED_ERROR]
    local name=$1 status=$2 err=${3%x} want_status=${4:-1} report
    set_report "Put_Line could not write the whole line"
    local want_err=${5-$report}
    if [[ $status -ne $want_status || $err != "$want_err" ]]; then
        printf '%s: status %s, standard error %q\n' "$name" "$status" "$err"
        failures=$((failures + 1))
    else
        local said="no report"
        [[ -z $want_err ]] || said="the report: $(tr -d '\r\n' <<<"${want_err#*: }")"
        printf '%s: status %s and %s\n' "$name" "$status" "$said"
    fi
}

# The x keeps the report's last line end through the command substitution.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
err_file=$scratch/err

"$emulator" "$program" >/dev/full 2>"$err_file"
check "stdout on /dev/full" $? "$(cat "$err_file"; printf x)"
"$emulator" "$program" >&- 2>"$err_file"
check "stdout closed" $? "$(cat "$err_file"; printf x)"

# Short writes. The listing's writes, as the tests expect them, each line
# feed a CR LF, as the C runtime's text mode makes it; and what the report
# says of each when it fails.
writes=() messages=()
while IFS= read -r write; do
    write=${write//\\n/$'\r\n'}
    writes+=("$write")
    case $write in
    $'\r\n') messages+=("New_Line could not write a line terminator") ;;
    *$'\r\n') messages+=("Put_Line could not write the whole line") ;;
    *) messages+=("Put could not write the whole integer field") ;;
    esac
done < <(sed -n 's/^"\(.*\)",$/\1/p' "$writes_file")
((${#writes[@]} > 0)) || { echo "$writes_file holds no write"; exit 1; }
printf -v listing '%s' "${writes[@]}"
"$emulator" "$program" >"$scratch/listing" || { echo "the program fails with room to write"; exit 1; }
cmp -s "$scratch/listing" <(printf '%s' "$listing") ||
    { echo "the program does not print the listing with CR LF line ends"; exit 1; }

# A file of 1,024 bytes at most, under `ulimit -f 1`, already holding all but
# ROOM bytes: the program's output is appended, the write that would pass the
# limit takes what fits and fails, and every later one takes nothing. With
# SIGXFSZ ignored, which an exec keeps, Wine sees a short write, not a signal.
run_with_room() { # ROOM
    head -c $((1024 - $1)) /dev/zero >"$scratch/cut"
    (trap '' XFSZ && ulimit -f 1 && exec "$emulator" "$program" >>"$scratch/cut" 2>"$err_file")
}

# Each write cut where it starts, so that it takes nothing, one byte further,
# and one byte before its end, so that it takes part of itself: a line end
# between its CR and LF, a heading all but its LF. Wine's C runtime answers
# a write that the limit cuts short as it answers one that takes nothing:
# _write returns -1, after the bytes that fit have reached the file.
start=0
for index in "${!writes[@]}"; do
    end=$((start + ${#writes[index]}))
    for room in $(printf '%s\n' "$start" $((start + 1)) $((end - 1)) | sort -un); do
        run_with_room "$room"
        status=$?
        kept=$(tail -c +$((1024 - room + 1)) "$scratch/cut"; printf x)
        if [[ ${kept%x} != "${listing:0:room}" ]]; then
            printf 'room for %s bytes: the file holds %q\n' "$room" "${kept%x}"
            failures=$((failures + 1))
        fi
        set_report "${messages[index]}"
        check "room for $room bytes, write $((index + 1)) cut" $status \
            "$(cat "$err_file"; printf x)" 1 "$report"
    done
    start=$end
done
run_with_room ${#listing}
check "room for all ${#listing} bytes" $? "$(cat "$err_file"; printf x)" 0 ""
cmp -s <(tail -c ${#listing} "$scratch/cut") "$scratch/listing" ||
    { echo "room for all ${#listing} bytes: the file does not end with the listing"; failures=$((failures + 1)); }

exit $((failures > 0))
