#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the source release with its workflow, in a copy of the project as
# git tracks it, in which an untracked file and an untracked folder, among
# others, are planted first; and checks it: its SHA-256 file matches it; it
# holds exactly the files that git tracks, under swop-VERSION/, none of the
# planted ones; and the README's two commands, as the README gives them,
# work in a folder unpacked from it with no network at all, skipping no
# test.
# Usage: check_source_release.sh LISTING, where LISTING holds the expected output.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
listing=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

checkout=$scratch/checkout
mkdir "$checkout"
copy_as_repository "$checkout"
planted=(untracked.txt 'untracked folder/inside.txt' doc/draft.md 'notes (old).md'
         cmake/local.cmake.orig .ci/untracked/deeper/run)
for path in "${planted[@]}"; do
    mkdir -p "$checkout/$(dirname "$path")"
    echo "not the project's" >"$checkout/$path"
done
(cd "$checkout" && cmake --workflow --preset source-release) >"$scratch/workflow.log" 2>&1 ||
    { cat "$scratch/workflow.log"; fail "the source-release workflow failed"; }
tarball=$(echo "$checkout"/build/packages/swop-[0-9]*.tar.gz)
(cd "$checkout/build/packages" && sha256sum -c "${tarball##*/}.sha256") ||
    fail "$tarball: wrong SHA-256"
top=$(basename "$tarball" .tar.gz)
tracked=$(cd "$checkout" && git ls-files | sed "s|^|$top/|" | sort)
diff <(tar -tzf "$tarball" | grep -v '/$' | sort) <(echo "$tracked") ||
    fail "$top.tar.gz does not hold exactly the files that git tracks, under $top/"
echo "$top.tar.gz: the $(wc -l <<<"$tracked") files that git tracks, under $top/, and none of" \
    "the ${#planted[@]} untracked ones planted beside them; SHA-256 matches"

tar -xzf "$tarball" -C "$scratch"
carries_licence "$scratch/$top/LICENSE" "$top.tar.gz"
echo "$top.tar.gz carries LICENSE"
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
KNOWN_SKIPS="" .ci/check_skipped_tests.sh "$scratch/command.log" >/dev/null ||
    fail "the source release's tests skipped some"
