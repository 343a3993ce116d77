#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the release swop and swop.exe twice, from copies of the same sources
# in two folders of different names, one after the other and under different
# umasks, and fails unless each pair is byte-identical.
set -euo pipefail
cd "$(dirname "$0")/.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

build() { # FOLDER UMASK PRESET
    mkdir -p "$1"
    git ls-files -z | xargs -0 tar -c | tar -x -C "$1"
    (cd "$1" && umask "$2" && cmake --preset "$3" >/dev/null && cmake --build --preset "$3" >/dev/null)
}

for preset_and_program in release:swop windows-package:swop.exe; do
    preset=${preset_and_program%%:*}
    program=${preset_and_program#*:}
    build "$scratch/first" 022 "$preset"
    build "$scratch/second-build-elsewhere" 077 "$preset"
    first=$scratch/first/build/$preset/$program
    second=$scratch/second-build-elsewhere/build/$preset/$program
    if ! cmp "$first" "$second"; then
        echo "$program is not reproducible: two builds of the same sources differ" >&2
        exit 1
    fi
    echo "$program: two builds in two folders are identical ($(sha256sum <"$first" | cut -c1-16)...)"
done
