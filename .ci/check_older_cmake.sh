#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The experiments' command on the oldest CMake it is written for: Debian 11,
# whose CMake is 3.18 (Ubuntu 22.04 has 3.22) and whose GCC is 10, in a
# minbase chroot (debian_chroot, in common.sh), with CMake, g++, make and git (which the check copies the
# project with) and nothing else of the project's; then
# once more with Ninja in place of make, as on a lab machine with no make.
# Each time .ci/check_experiment_command.sh holds every question's command
# to its answer.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
scratch=$(mktemp -d)
root=$scratch/bullseye
cleanup() {
    umount "$root/dev/pts" "$root/dev" "$root/proc" 2>/dev/null || true
    # Never into the machine's own /dev or /proc, should one still be mounted.
    rm -rf --one-file-system "$scratch"
}
trap cleanup EXIT

debian_chroot bullseye "$root"
in_chroot() {
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}
in_chroot apt-get update -qq
in_chroot apt-get install -y -qq --no-install-recommends cmake g++ make git >"$scratch/install.log" ||
    { tail -n 30 "$scratch/install.log"; exit 1; }
in_chroot cmake --version | head -n 1
in_chroot g++ --version | head -n 1
mkdir -p "$root/root/swop"
copy_as_repository "$root/root/swop"
in_chroot bash /root/swop/.ci/check_experiment_command.sh
in_chroot apt-get remove -y -qq make >"$scratch/remove.log"
in_chroot apt-get install -y -qq --no-install-recommends ninja-build >"$scratch/install.log" ||
    { tail -n 30 "$scratch/install.log"; exit 1; }
in_chroot bash /root/swop/.ci/check_experiment_command.sh
echo "Debian 11, CMake 3.18: every question's command shows its answer, with make and with Ninja"
