#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the Windows build's tests under Wine, in a Wine prefix of the build tree's own (created on
# the first run, about 15 s), so that nothing of the user's own Wine setup is touched.
# Usage: test.sh <Windows build tree> [ctest arguments]
set -euo pipefail
tree="$(realpath "$1")"
shift
export WINEPREFIX="$tree/wine" WINEDEBUG=-all
if [ ! -d "$WINEPREFIX" ]; then
    /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
    /usr/lib/wine/wineserver -w
fi
ctest --test-dir "$tree" -L windows --output-on-failure "$@"
