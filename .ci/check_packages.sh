#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Linux, 64-bit ARM Linux and Windows packages and checks them as
# their users' platforms would: lintian on each .deb, then installs the
# x86-64 one, runs swop, finds its man page, removes it and checks that
# nothing is left; unpacks each .tar.gz and runs the program in it, the ARM
# one under qemu-user; unpacks the .zip and runs swop.exe under Wine.
# Usage: check_packages.sh LISTING, where LISTING holds the expected output.
set -euo pipefail
cd "$(dirname "$0")/.."
listing=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "$*" >&2
    exit 1
}

rm -rf build/packages
cmake --workflow --preset package
cmake --workflow --preset arm64-package
cmake --workflow --preset windows-package
echo "packages:"
ls -l build/packages

echo "lintian on the .debs"
deb=$(echo build/packages/swop_*_amd64.deb)
lintian --fail-on error,warning --display-info "$deb" build/packages/swop_*_arm64.deb

echo "install the .deb, run swop, find its man page, remove it"
dpkg -i "$deb"
/usr/bin/swop | cmp - "$listing"
[[ $(man -w swop) == /usr/share/man/man1/swop.1.gz ]] || fail "man does not find swop(1)"
mapfile -t installed < <(dpkg -L swop)
installed_files=()
for path in "${installed[@]}"; do
    [[ -f $path ]] && installed_files+=("$path")
done
dpkg -r swop
for path in "${installed_files[@]}" /usr/share/doc/swop; do
    [[ ! -e $path ]] || fail "dpkg -r swop left $path behind"
done
[[ $(dpkg-query -W -f='${db:Status-Status}' swop 2>/dev/null || true) =~ ^(not-installed)?$ ]] ||
    fail "dpkg still knows swop after dpkg -r"
echo "the .deb installed ${#installed_files[@]} files and removed them all"

echo "unpack the .tar.gz files and run the program in each"
for processor in x86_64 aarch64; do
    tar -xzf build/packages/swop-*-Linux-$processor.tar.gz -C "$scratch"
    folder=$(echo "$scratch"/swop-*-Linux-$processor)
    [[ -f $folder/share/man/man1/swop.1 ]] || fail "the $processor .tar.gz has no man page"
done
"$scratch"/swop-*-Linux-x86_64/bin/swop | cmp - "$listing"
qemu-aarch64 "$scratch"/swop-*-Linux-aarch64/bin/swop | cmp - "$listing"

echo "unpack the .zip and run swop.exe under Wine"
zip=$(echo "$PWD"/build/packages/swop-*-Windows-*.zip)
(cd "$scratch" && cmake -E tar xf "$zip")
status=0
cmake/run_under_wine.sh "$scratch"/swop-*-Windows-*/swop.exe >"$scratch/windows-listing" || status=$?
sed 's/$/\r/' "$listing" | cmp - "$scratch/windows-listing"
size=$(stat -c %s "$scratch/windows-listing")
[[ $status == 0 && $size == 348 ]] || fail "swop.exe from the .zip: status $status, $size bytes"
echo "swop.exe from the .zip: 348 bytes with CR LF line ends, status 0"
