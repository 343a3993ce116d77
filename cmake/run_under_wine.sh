#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a Windows program under Wine, quietly and without a display, in a Wine
# prefix of its own in a temporary folder unless WINEPREFIX names one.
#
# Wine's background processes keep the standard streams of the program that
# started them, so whoever reads that program's output would wait for them
# to go. `--start` starts them on /dev/null and keeps them up until `--stop`,
# and each program run in between starts at once and ends cleanly.
#
# A run that fails says so on standard error, with its status, after what
# Wine and the program printed: a test program that Wine could not start
# would otherwise fail with no word. SWOP_WINE_QUIET=1 leaves that line out,
# for a test that holds a program's standard error to the byte.
: "${WINEPREFIX:=${TMPDIR:-/tmp}/swop-wine-prefix-$(id -u)}"
export WINEPREFIX
export WINEDEBUG=-all
# No .NET or HTML engine to install, and no menu entries or file types in
# the user's own folders, which Wine's menu builder would write.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY

case "${1-}" in
--start)
    wineserver -p </dev/null >/dev/null 2>&1
    exec wine wineboot </dev/null >/dev/null 2>&1
    ;;
--stop)
    exec wineserver -k
    ;;
esac
status=0
wine "$@" || status=$?
if [ "$status" -ne 0 ] && [ "${SWOP_WINE_QUIET-}" != 1 ]; then
    echo "run_under_wine.sh: wine ended $1 with status $status" >&2
fi
exit "$status"
