#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Linux, 64-bit ARM Linux and Windows packages and checks them as
# their users' platforms would: lintian on each .deb, and its Built-Using
# field against this machine's packages; then installs the x86-64 one into a
# folder of its own with dpkg --root, runs swop, finds its man page, removes
# it and checks that nothing is left; unpacks each .tar.gz and runs the
# program in it, the ARM one under qemu-user; unpacks the .zip and runs
# swop.exe under Wine; checks that each archive carries the notices of the
# libraries linked into its program and LICENSE, and each .deb the licence's
# text in its copyright file; and checks that each package's SHA-256 file
# matches it, that every relative link in each package's README finds its
# file, and that `cmake --install --strip` gives the .tar.gz's files.
# Usage: check_packages.sh LISTING, where LISTING holds the expected output.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
listing=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

rm -rf build/packages
cmake --workflow --preset package
cmake --workflow --preset arm64-package
cmake --workflow --preset windows-package
echo "packages:"
ls -l build/packages
(cd build/packages && sha256sum -c ./*.sha256) || fail "a package does not match its SHA-256"

# Every relative link in README (a path in the package) finds its file.
links_resolve() { # README
    local folder link count=0
    folder=$(dirname "$1")
    while read -r link; do
        [[ -e $folder/$link ]] || fail "$1 links to $link, which the package lacks"
        count=$((count + 1))
    done < <(relative_links "$1")
    ((count > 0)) || fail "$1 has no relative link to check"
    echo "${1#"$scratch"/}: all $count relative links find their files"
}

echo "lintian on the .debs"
deb=$(echo build/packages/swop_*_amd64.deb)
lintian --fail-on error,warning --display-info "$deb" build/packages/swop_*_arm64.deb

# Built-Using names the sources of the libraries linked in, at the versions
# this machine has installed: glibc and gcc-12 for amd64, their cross builds'
# sources for arm64.
installed_sources=$(dpkg-query --show --showformat='${source:Package} ${source:Version}\n' | sort -u)
for package in build/packages/swop_*.deb; do
    built_using=$(dpkg-deb --field "$package" Built-Using)
    [[ -n $built_using ]] || fail "$package has no Built-Using field"
    while read -r source version; do
        grep -qxF "$source $version" <<<"$installed_sources" ||
            fail "$package: Built-Using names $source $version, which this machine does not have"
    done < <(sed 's/ (= \([^)]*\))/ \1/g; s/, /\n/g' <<<"$built_using")
    echo "${package##*/}: Built-Using: $built_using"
done
[[ $(dpkg-deb --field "$deb" Built-Using) == "glibc (= "*"), gcc-12 (= "*")" ]] ||
    fail "$deb: Built-Using does not name glibc and gcc-12"

for package in build/packages/swop_*.deb; do
    dpkg-deb -x "$package" "$scratch/${package##*/}"
    links_resolve "$scratch/${package##*/}/usr/share/doc/swop/README.md"
    copyright_holds_licence "$scratch/${package##*/}/usr/share/doc/swop/copyright" "${package##*/}"
    echo "${package##*/}: its copyright file holds the licence"
done

# Installed into a root of its own, with a dpkg database of its own, so that
# the machine that runs CI is left as it was.
echo "install the .deb into a folder of its own, run swop, find its man page, remove it"
root=$scratch/installed-root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
touch "$root/var/lib/dpkg/status"
in_root() { dpkg --root="$root" --log="$root/var/log/dpkg.log" "$@"; }
in_root -i "$deb" >/dev/null
"$root/usr/bin/swop" | cmp - "$listing" || fail "the installed swop does not print the listing"
[[ $(man --manpath="$root/usr/share/man" -w swop) == "$root/usr/share/man/man1/swop.1.gz" ]] ||
    fail "man does not find swop(1) where the package installed it"
mapfile -t installed < <(in_root -L swop)
installed_files=()
for path in "${installed[@]}"; do
    [[ -f $root$path ]] && installed_files+=("$root$path")
done
((${#installed_files[@]} > 0)) || fail "dpkg lists no file of swop"
in_root -r swop >/dev/null
for path in "${installed_files[@]}" "$root/usr/share/doc/swop"; do
    [[ ! -e $path ]] || fail "dpkg -r swop left ${path#"$root"} behind"
done
[[ $(dpkg-query --root="$root" -W -f='${db:Status-Status}' swop 2>/dev/null || true) =~ ^(not-installed)?$ ]] ||
    fail "dpkg still knows swop after dpkg -r"
echo "the .deb installed ${#installed_files[@]} files and removed them all"

# Each archive carries the notices of the runtime libraries its program holds.
has_notices() { # FILE PACKAGE...
    local file=$1
    shift
    [[ -f $file ]] || fail "no $file"
    for package in "$@"; do
        grep -q "^==== $package " "$file" || fail "$file lacks the notices of $package"
    done
}

echo "unpack the .tar.gz files and run the program in each"
for processor in x86_64 aarch64; do
    tar -xzf build/packages/swop-*-Linux-$processor.tar.gz -C "$scratch"
    folder=$(echo "$scratch"/swop-*-Linux-$processor)
    [[ -f $folder/share/man/man1/swop.1 ]] || fail "the $processor .tar.gz has no man page"
done
has_notices "$scratch"/swop-*-Linux-x86_64/share/doc/swop/THIRD-PARTY-NOTICES.txt libc6-dev \
    libstdc++-12-dev
has_notices "$scratch"/swop-*-Linux-aarch64/share/doc/swop/THIRD-PARTY-NOTICES.txt \
    libc6-dev-arm64-cross libstdc++-12-dev-arm64-cross
for processor in x86_64 aarch64; do
    links_resolve "$(echo "$scratch"/swop-*-Linux-$processor/share/doc/swop/README.md)"
    carries_licence "$(echo "$scratch"/swop-*-Linux-$processor/share/doc/swop/LICENSE)" \
        "the $processor .tar.gz"
    echo "the $processor .tar.gz carries LICENSE"
done
for processor in x86_64 aarch64; do
    program=$(echo "$scratch"/swop-*-Linux-$processor/bin/swop)
    emulator=()
    [[ $processor == x86_64 ]] || emulator=(qemu-aarch64)
    "${emulator[@]}" "$program" | cmp - "$listing" ||
        fail "the $processor .tar.gz's swop does not print the listing"
done

echo "unpack the .zip and run swop.exe under Wine"
zip=$(echo "$PWD"/build/packages/swop-*-Windows-*.zip)
(cd "$scratch" && cmake -E tar xf "$zip")
has_notices "$scratch"/swop-*-Windows-*/THIRD-PARTY-NOTICES.txt g++-mingw-w64-x86-64-posix \
    mingw-w64-x86-64-dev
links_resolve "$(echo "$scratch"/swop-*-Windows-*/README.md)"
carries_licence "$(echo "$scratch"/swop-*-Windows-*/LICENSE)" "the .zip"
echo "the .zip carries LICENSE"
grep -q 'winpthreads' "$scratch"/swop-*-Windows-*/THIRD-PARTY-NOTICES.txt ||
    fail "the .zip's notices lack winpthreads' licence"
status=0
cmake/run_under_wine.sh "$scratch"/swop-*-Windows-*/swop.exe >"$scratch/windows-listing" || status=$?
sed 's/$/\r/' "$listing" | cmp - "$scratch/windows-listing" ||
    fail "swop.exe from the .zip does not print the listing with CR LF line ends"
size=$(stat -c %s "$scratch/windows-listing")
[[ $status == 0 ]] || fail "swop.exe from the .zip: status $status"
echo "swop.exe from the .zip: $size bytes, the listing with CR LF line ends, status 0"

echo "cmake --install --strip gives the tarball's files, byte for byte"
cmake --install build/release --prefix "$scratch/installed" --strip >/dev/null
tarball=$(echo "$scratch"/swop-*-Linux-x86_64)
diff <(cd "$tarball" && find . -type f | sort) <(cd "$scratch/installed" && find . -type f | sort) ||
    fail "cmake --install --strip and the .tar.gz install different files"
while read -r file; do
    cmp "$tarball/$file" "$scratch/installed/$file" || fail "$file differs from the .tar.gz's"
done < <(cd "$tarball" && find . -type f)
echo "cmake --install --strip: the same files as the .tar.gz, the program stripped alike"
