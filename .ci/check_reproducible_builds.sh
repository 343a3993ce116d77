#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs each workflow that makes files for others (the packages for x86-64,
# 64-bit ARM and Windows, and the source release) twice, from copies of the
# same sources in two folders of different names, one after the other,
# under different umasks and in different time zones, with SOURCE_DATE_EPOCH
# unset. Fails unless the two runs make the same files, byte for byte: every
# package, its SHA-256 file, and the program built for it. Every file inside
# each package, the .debs, the .tar.gz files, the source release and the
# .zip, must also bear the date of the newest entry in packaging/changelog,
# as date(1) reads it: in the .zip, both its DOS time and its UTC time. A
# SHA-256 file is text, and holds no date. Where two files differ,
# diffoscope says how.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
unset SOURCE_DATE_EPOCH
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

build() { # FOLDER UMASK TIME_ZONE WORKFLOW_PRESET
    mkdir -p "$1"
    copy_as_repository "$1"
    (cd "$1" && umask "$2" && TZ=$3 cmake --workflow --preset "$4" >/dev/null)
}

# Where two files differ, diffoscope shows how, member by member and in
# words: what changed in which file of a package, not only the first byte.
compare() { # FIRST SECOND
    if ! cmp "$1" "$2"; then
        diffoscope --text - "$1" "$2" 2>&1 | head -n 200 >&2 || true
        echo "${1#"$scratch"/first/} is not reproducible: two builds of the same sources differ" >&2
        exit 1
    fi
    echo "${1#"$scratch"/first/}: identical in both builds ($(sha256sum <"$1" | cut -c1-16)...)"
}

changelog_date=$(dpkg-parsechangelog -l packaging/changelog -S Date)
release_date=$(date -u -d "$changelog_date" '+%Y-%m-%d %H:%M:%S')
# As zipinfo -v gives a member's time: "2026 Dec 15 12:00:00".
zip_date=$(LC_ALL=C date -u -d "$changelog_date" '+%Y %b %-d %H:%M:%S')

# Every member of the tar archive on standard input bears the release's date.
dated() { # NAME
    local dates
    dates=$(TZ=UTC tar --full-time -tvf - | awk '{ print $4 " " $5 }' | sort -u) ||
        fail "$1: its files cannot be listed"
    [[ $dates == "$release_date" ]] ||
        fail "$1: its files are dated $(xargs <<<"$dates"), not $release_date, the changelog's date"
}

# Every member of the .zip bears the release's date, both as its DOS time,
# which CPack writes in local time, and as the UTC time of its extended
# time stamp.
zip_dated() { # ZIP
    local details members dos utc
    details=$(zipinfo -v "$1") || fail "${1##*/}: its files cannot be listed"
    members=$(zipinfo -1 "$1" | wc -l)
    dos=$(sed -n 's/^ *file last modified on (DOS date\/time): *//p' <<<"$details" | tr -s ' ')
    utc=$(sed -n 's/^ *file last modified on (UT extra field modtime): *\(.*\) UTC$/\1/p' <<<"$details" |
        tr -s ' ')
    [[ $(wc -l <<<"$dos") == "$members" && $(sort -u <<<"$dos") == "$zip_date" ]] ||
        fail "${1##*/}: its files' DOS times are $(sort -u <<<"$dos" | xargs), not $zip_date, the changelog's date"
    [[ -z $utc || $(sort -u <<<"$utc") == "$zip_date" ]] ||
        fail "${1##*/}: its files' UTC times are $(sort -u <<<"$utc" | xargs), not $zip_date"
}

check_dates() { # PACKAGE
    case $1 in
    *.tar.gz) dated "${1##*/}" < <(gzip -dc "$1") ;;
    *.zip) zip_dated "$1" ;;
    *.deb)
        dated "${1##*/}'s control member" < <(dpkg-deb --ctrl-tarfile "$1")
        dated "${1##*/}'s data member" < <(dpkg-deb --fsys-tarfile "$1")
        ;;
    *) return ;;
    esac
    echo "${1##*/}: every file dated $release_date UTC, the date of packaging/changelog's newest entry"
}

for presets in release:package:swop arm64-package:arm64-package:swop \
    windows-package:windows-package:swop.exe source-release:source-release:; do
    IFS=: read -r configure_preset workflow_preset program <<<"$presets"
    rm -rf "${scratch:?}"/*
    build "$scratch/first" 022 UTC "$workflow_preset"
    build "$scratch/second-build-elsewhere" 077 Asia/Tokyo "$workflow_preset"
    if [[ -n $program ]]; then
        compare "$scratch"/{first,second-build-elsewhere}/build/"$configure_preset/$program"
    fi
    made=$(cd "$scratch/first/build/packages" && find . -maxdepth 1 -type f | sort)
    [[ -n $made ]] || fail "the $workflow_preset workflow made no file"
    [[ $made == "$(cd "$scratch/second-build-elsewhere/build/packages" &&
        find . -maxdepth 1 -type f | sort)" ]] ||
        fail "the two runs of the $workflow_preset workflow made different files"
    while read -r file; do
        compare "$scratch"/{first,second-build-elsewhere}/build/packages/"${file#./}"
        check_dates "$scratch/first/build/packages/${file#./}"
    done <<<"$made"
done
