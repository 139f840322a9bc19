#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the Windows build's tests under Wine, in a Wine prefix of the build tree's own (created on
# the first run, about 15 s), so that nothing of the user's own Wine setup is touched.
# Usage: test.sh <Windows build tree> [ctest arguments]
set -euo pipefail
tree="$(realpath "$1")"
shift
export WINEPREFIX="$tree/wine" WINEDEBUG=-all
# Whatever a test leaves running in this prefix (and only this one) ends with the run.
trap 'timeout 20 /usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
if [ ! -d "$WINEPREFIX" ]; then
    timeout 180 /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
    timeout 120 /usr/lib/wine/wineserver -w
fi
# Every test has a deadline (ctest's), so that a Wine that hangs fails the run instead of
# holding it.
ctest --test-dir "$tree" -L windows --output-on-failure --timeout 600 "$@"
