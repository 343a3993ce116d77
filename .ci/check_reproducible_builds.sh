#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and packages the release swop for x86-64 and for 64-bit ARM, and
# swop.exe, twice each, from copies of the same sources in two folders of
# different names, one after the other and under different umasks. Fails unless the two builds of each program, and
# the two copies of it in each package, are byte-identical.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

build() { # FOLDER UMASK WORKFLOW_PRESET: builds and packages, then unpacks each package
    mkdir -p "$1/unpacked"
    copy_sources "$1"
    (cd "$1" && umask "$2" && cmake --workflow --preset "$3" >/dev/null)
    for package in "$1"/build/packages/*.*; do
        mkdir "$1/unpacked/${package##*/}"
        case $package in
        *.deb) dpkg-deb -x "$package" "$1/unpacked/${package##*/}" ;;
        *) (cd "$1/unpacked/${package##*/}" && cmake -E tar xf "$package") ;;
        esac
    done
}

compare() { # FIRST SECOND
    if ! cmp "$1" "$2"; then
        echo "${1#"$scratch"/first/} is not reproducible: two builds of the same sources differ" >&2
        exit 1
    fi
    echo "${1#"$scratch"/first/}: identical in both builds ($(sha256sum <"$1" | cut -c1-16)...)"
}

for presets in release:package:swop arm64-package:arm64-package:swop \
    windows-package:windows-package:swop.exe; do
    IFS=: read -r configure_preset workflow_preset program <<<"$presets"
    rm -rf "${scratch:?}"/*
    build "$scratch/first" 022 "$workflow_preset"
    build "$scratch/second-build-elsewhere" 077 "$workflow_preset"
    compare "$scratch"/{first,second-build-elsewhere}/build/"$configure_preset/$program"
    while read -r packaged; do
        compare "$scratch/first/$packaged" "$scratch/second-build-elsewhere/$packaged"
    done < <(cd "$scratch/first" && find unpacked -name "$program" -type f -not -path "*/lintian/*")
done
