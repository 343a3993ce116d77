#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The release check (cmake/check_release_versions.cmake) on this checkout,
# which must pass, and first on copies of it with one disagreement planted
# in each, which it must refuse: a changelog whose newest entry, or a
# document whose package or tarball name, is of another version; and a copy
# without packaging/, which is not a release.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

check() { # SOURCE_DIR
    cmake -D SOURCE_DIR="$1" -P cmake/check_release_versions.cmake
}

# Each fault: the file, and the sed script that plants it there.
faults=(
    'CHANGELOG.md|0,/^## /s/^## /## 9.9.9 (2027-01-04)\n\n- A release that project() does not name.\n\n## /'
    'CHANGELOG.md|0,/^## [0-9]/s/^## [0-9][^ ]*/## 0.9.0/'
    'packaging/changelog|1s/^swop ([^)]*)/swop (1.0.1)/'
    'packaging/changelog|1i swop (2.0.0) unstable; urgency=medium\n\n  * Not the release.\n\n -- A <a@example.org>  Mon, 04 Jan 2027 12:00:00 +0000\n'
    'README.md|$a See swop-1.0.1.tar.gz.'
    'doc/packaging.md|$a The package swop_0.9.0_amd64.deb.'
    'doc/swop.1|$a swop-10.0.0'
    'BENCHMARKS.md|$a Measured on swop_1.0.10_arm64.deb.'
    'CMakeLists.txt|s/^project(swop VERSION [0-9.]*/project(swop VERSION 1.1.0/'
)
for fault in "${faults[@]}"; do
    file=${fault%%|*}
    rm -rf "$scratch/copy" && mkdir "$scratch/copy"
    copy_sources "$scratch/copy"
    sed -i "${fault#*|}" "$scratch/copy/$file"
    ! cmp -s "$file" "$scratch/copy/$file" || fail "version check self-test: no fault planted in $file"
    if check "$scratch/copy" >"$scratch/check.log" 2>&1; then
        fail "the version check passed a $file that names another version"
    fi
    echo "version check refused: $(tr -s '[:space:]' ' ' <"$scratch/check.log" |
        sed -n 's/.*CMake Error at [^)]*): *\(.*[^ ]\) *$/\1/p')"
done
# A copy without packaging/ is not a release: refused too.
rm -rf "$scratch/copy" && mkdir "$scratch/copy"
copy_sources "$scratch/copy"
rm -r "$scratch/copy/packaging"
if check "$scratch/copy" >"$scratch/check.log" 2>&1; then
    fail "the release check passed a copy without packaging/"
fi
says "$scratch/check.log" "packaging/changelog is missing" ||
    { cat "$scratch/check.log"; fail "the release check refused a copy without packaging/, but not for that"; }
echo "version check refused: a copy without packaging/"
check "$PWD"
echo "version check: every changelog and document names version $(sed -n 's/^project(swop VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)"
