#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The release check (cmake/check_release_versions.cmake) on this checkout,
# which must pass: where it does not, this says so and stops, for the fault
# is the checkout's. Then on copies of it with one disagreement planted in
# each, which it must refuse, each for its own fault: a changelog whose
# newest entry, or a document whose package or tarball name or tag, is of
# another version, a changelog or man page of another date, a Debian
# trailer whose weekday is not its date's, and a copy without packaging/,
# which is not a release. The other versions follow from this one, so that
# no release is ever the "wrong" version of a fault. Then it makes the next
# patch release and the next major release in copies, by the steps of
# doc/packaging.md alone, and runs this whole check in each: a release needs
# nothing that the steps do not say.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

check() { # SOURCE_DIR
    cmake -D SOURCE_DIR="$1" -P cmake/check_release_versions.cmake
}

version=$(release_version)
checkout_first "the release check" check "$PWD"
echo "version check: every changelog and document names version $version, of one date"

IFS=. read -r major minor patch <<<"$version"
next_patch=$major.$minor.$((patch + 1))
next_minor=$major.$((minor + 1)).0
next_major=$((major + 1)).0.0
longer=${version}0 # the version with a digit more, which begins like it

# The weekday of packaging/changelog's newest entry, and another.
weekday=$(sed -n '0,/^ -- /s/^ -- .*>  \([A-Z][a-z][a-z]\), .*/\1/p' packaging/changelog)
other_weekday=Mon
[[ $weekday != Mon ]] || other_weekday=Tue

# Each fault: the file, the start of what the check must say of it, and the
# sed script that plants it there. Its date, 1 January 2000, is no
# release's.
faults=(
    "CHANGELOG.md|CHANGELOG.md's newest entry is not for version $version|0,/^## /s/^## /## $next_major (1 January 2000)\n\n- A release that project() does not name.\n\n## /"
    "CHANGELOG.md|CHANGELOG.md's newest entry is not for version $version|0,/^## [0-9]/s/^## [0-9][^ ]*/## $next_minor/"
    "CHANGELOG.md|CHANGELOG.md's newest entry is not dated|0,/^## [0-9]/s/^\(## [^ ]*\) (.*)\$/\1 (1 January 2000)/"
    "packaging/changelog|packaging/changelog does not begin with version $version|1s/^swop ([^)]*)/swop ($next_patch)/"
    "packaging/changelog|packaging/changelog does not begin with version $version|1i swop ($next_major) unstable; urgency=medium\n\n  * Not the release.\n\n -- A <a@example.org>  Sat, 01 Jan 2000 12:00:00 +0000\n"
    "packaging/changelog|packaging/changelog's newest entry is dated $other_weekday,|0,/^ -- /s/>  $weekday, />  $other_weekday, /"
    "README.md|README.md names swop-$next_patch, not|\$a See swop-$next_patch.tar.gz."
    "doc/packaging.md|doc/packaging.md names swop_$next_minor, not|\$a The package swop_${next_minor}_amd64.deb."
    "doc/packaging.md|doc/packaging.md names git tag v$next_major, not|\$a Then \`git tag v$next_major\`."
    "doc/swop.1|doc/swop.1 names swop-$next_major, not|\$a swop-$next_major"
    "doc/swop.1|doc/swop.1 is dated \".Dd January 1, 2000\"|s/^\.Dd .*/.Dd January 1, 2000/"
    "BENCHMARKS.md|BENCHMARKS.md names swop_$longer, not|\$a Measured on swop_${longer}_arm64.deb."
    "CMakeLists.txt|packaging/changelog does not begin with version $next_minor|s/^project(swop VERSION [0-9.]*/project(swop VERSION $next_minor/"
)
for fault in "${faults[@]}"; do
    IFS='|' read -r file refusal script <<<"$fault"
    rm -rf "$scratch/copy" && mkdir "$scratch/copy"
    copy_sources "$scratch/copy"
    sed -i "$script" "$scratch/copy/$file"
    ! cmp -s "$file" "$scratch/copy/$file" || fail "version check self-test: no fault planted in $file"
    if check "$scratch/copy" >"$scratch/check.log" 2>&1; then
        fail "the version check passed a $file with another version or date"
    fi
    said=$(tr -s '[:space:]' ' ' <"$scratch/check.log" | sed -n 's/.*CMake Error at [^)]*): *\(.*[^ ]\) *$/\1/p')
    [[ $said == "$refusal"* ]] ||
        fail "the version check refused a $file with a fault, but not for it: \"$said\", not \"$refusal...\""
    echo "version check refused: $said"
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
echo "version check: this checkout passes, and each planted disagreement is refused for itself"

# The steps of doc/packaging.md's "Making a release", as a maintainer takes
# them, for NEW released on DATE (as date -d reads it) in FOLDER.
make_release() { # FOLDER NEW DATE
    local folder=$1 new=$2 debian_date user_date manual_date
    debian_date=$(LC_ALL=C date -u -d "$3 12:00" '+%a, %d %b %Y %H:%M:%S +0000')
    user_date=$(LC_ALL=C date -u -d "$3" '+%-d %B %Y')
    manual_date=$(LC_ALL=C date -u -d "$3" '+%B %-d, %Y')
    # 1. The version in project().
    sed -i "s/^project(swop VERSION $version /project(swop VERSION $new /" "$folder/CMakeLists.txt"
    # 2. The changelogs' new entries.
    sed -i "0,/^## /s/^## /## $new ($user_date)\n\n- A release made by the documented steps.\n\n## /" \
        "$folder/CHANGELOG.md"
    sed -i "1i swop ($new) unstable; urgency=medium\n\n  * A release made by the documented steps.\n\n -- The swop authors <swop@example.org>  $debian_date\n" \
        "$folder/packaging/changelog"
    # 3. The package and tarball names in the documents that step names.
    local documents
    mapfile -t documents < <(sed -n '/^3\. Change the package and tarball names/,/^4\. /p' \
        doc/packaging.md | grep -o '`[A-Za-z/_]*\.\(md\|1\)`' | tr -d '`')
    ((${#documents[@]} > 0)) || fail "doc/packaging.md's step 3 names no document"
    (cd "$folder" && sed -i "s/swop\([-_]\)$version\([^0-9]\)/swop\1$new\2/g; s/swop\([-_]\)$version\$/swop\1$new/" \
        "${documents[@]}")
    # 4. The man page's date.
    sed -i "s/^\.Dd .*/.Dd $manual_date/" "$folder/doc/swop.1"
}

if [[ -z ${SWOP_RELEASE_MADE_BY_STEPS:-} ]]; then
    for new in "$next_patch" "$next_major"; do
        rm -rf "$scratch/release" && mkdir "$scratch/release"
        copy_as_repository "$scratch/release"
        make_release "$scratch/release" "$new" 2027-01-04
        (cd "$scratch/release" && SWOP_RELEASE_MADE_BY_STEPS=1 .ci/check_release_versions.sh) \
            >"$scratch/release.log" 2>&1 ||
            { cat "$scratch/release.log"; fail "release $new, made by doc/packaging.md's steps, fails its checks"; }
        echo "release $new, made by doc/packaging.md's steps alone: $(tail -n 1 "$scratch/release.log")"
    done
fi
