#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the README's two commands on Debian 13, as a new user there would:
# once with its own g++ 14, and once with CXX=g++-13, whose C++ runtime
# cannot link the GoogleTest library that Debian 13 built with GCC 14. The
# machine is a minbase chroot (debian_chroot, in common.sh), with strace
# and valgrind installed so that no test is skipped. Warnings are fatal, as
# in every run of the README's commands in CI (SWOP_WARNINGS_AS_ERRORS);
# only the users' builds of .ci/check_user_builds.sh leave them as a user
# has them.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
scratch=$(mktemp -d)
root=$scratch/trixie
cleanup() {
    umount "$root/dev/pts" "$root/dev" "$root/proc" 2>/dev/null || true
    # Never into the machine's own /dev or /proc, should one still be mounted.
    rm -rf --one-file-system "$scratch"
}
trap cleanup EXIT

release_command='cmake --workflow --preset release && build/release/swop'
test_command='cmake --workflow --preset test'
for command in "$release_command" "$test_command"; do
    grep -qxF "$command" README.md || fail "README.md no longer gives: $command"
done

debian_chroot trixie "$root"

in_chroot() {
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive SWOP_WARNINGS_AS_ERRORS=ON "$@"
}
in_chroot apt-get update -qq
in_chroot apt-get install -y -qq --no-install-recommends g++ g++-13 cmake make libgtest-dev \
    strace valgrind >"$scratch/install.log" || { tail -n 30 "$scratch/install.log"; exit 1; }
in_chroot g++ --version | head -n 1
in_chroot g++-13 --version | head -n 1
in_chroot cmake --version | head -n 1

mkdir -p "$root/root/swop"
copy_sources "$root/root/swop"
mkdir -p build
for compiler in g++ g++-13; do
    echo "Debian 13, CXX=$compiler: $release_command; $test_command"
    log=build/debian-13-$compiler.log
    rm -rf "$root/root/swop/build"
    in_chroot env CXX="$compiler" sh -c "cd /root/swop && $release_command && $test_command" \
        >"$log" 2>&1 || { tail -n 40 "$log"; fail "Debian 13, $compiler: a README command failed"; }
    KNOWN_SKIPS="" .ci/check_skipped_tests.sh "$log" >/dev/null ||
        fail "Debian 13, $compiler: tests were skipped"
    grep 'GoogleTest:' "$log" || fail "Debian 13, $compiler: configure said nothing of GoogleTest"
    grep 'tests passed' "$log" || fail "Debian 13, $compiler: CTest gave no summary"
    configure_is_calm "$log" "Debian 13, $compiler"
done
