#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the source release with its workflow, and checks it: its SHA-256
# file matches it; it holds exactly the files that git tracks, under
# swop-VERSION/; and the README's two commands, as the README gives them,
# work in a folder unpacked from it with no network at all.
# Usage: check_source_release.sh LISTING, where LISTING holds the expected output.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
listing=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

rm -f build/packages/swop-[0-9]*.tar.gz*
cmake --workflow --preset source-release >"$scratch/workflow.log" 2>&1 ||
    { cat "$scratch/workflow.log"; fail "the source-release workflow failed"; }
tarball=$(echo build/packages/swop-[0-9]*.tar.gz)
(cd build/packages && sha256sum -c "${tarball##*/}.sha256") || fail "$tarball: wrong SHA-256"
top=$(basename "$tarball" .tar.gz)
diff <(tar -tzf "$tarball" | grep -v '/$' | sort) <(git ls-files | sed "s|^|$top/|" | sort) ||
    fail "$tarball does not hold exactly the files that git tracks, under $top/"
echo "$tarball: the $(git ls-files | wc -l) files that git tracks, under $top/; SHA-256 matches"

tar -xzf "$tarball" -C "$scratch"
mapfile -t commands < <(grep -E '^cmake --workflow --preset (release|test)\b' README.md)
[[ ${#commands[@]} == 2 ]] || fail "the README's two commands were not found"
for command in "${commands[@]}"; do
    echo "in $top/, with no network: $command"
    (cd "$scratch/$top" && unshare --net bash -c "$command") >"$scratch/command.log" 2>&1 ||
        { cat "$scratch/command.log"; fail "'$command' failed in the unpacked source release"; }
done
"$scratch/$top/build/release/swop" | cmp - "$listing" ||
    fail "the program built from the source release does not print the listing"
grep -E '^100% tests passed' "$scratch/command.log" || fail "the source release's tests did not all pass"
