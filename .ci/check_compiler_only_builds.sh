#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program with nothing but a compiler, with the g++ line that
# README.md gives, as it stands and again with clang++-19 in place of g++, in
# a copy of the sources. Each must build without a word from the compiler
# and print LISTING, the release program's output.
# Usage: check_compiler_only_builds.sh LISTING
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
listing=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

readme_line=$(grep -E '^g\+\+ .* -o swop$' README.md) || fail "README.md gives no g++ line"
[[ $(wc -l <<<"$readme_line") == 1 ]] || fail "README.md gives more than one g++ line"
copy_sources "$scratch"

for compiler in g++ clang++-19; do
    line="$compiler ${readme_line#g++ }"
    echo "$line"
    rm -f "$scratch/swop"
    (cd "$scratch" && eval "$line") >"$scratch/compiler.log" 2>&1 ||
        { cat "$scratch/compiler.log"; fail "$compiler: the README's line does not build"; }
    [[ ! -s $scratch/compiler.log ]] ||
        { cat "$scratch/compiler.log"; fail "$compiler: the README's line builds with a warning"; }
    "$scratch/swop" | cmp - "$listing" || fail "$compiler: the program does not print the listing"
    echo "$compiler: built without a word, and prints the listing"
done
