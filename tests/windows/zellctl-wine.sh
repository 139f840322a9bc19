#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# zellctl.exe against zell-ampsim.exe over the user's pipe, under Wine: list, show, set, save,
# load and diff; the saved file must be byte for byte what the Linux zellctl saves from the
# Linux simulator after the same changes. Its German catalogue under a German locale.
# Usage: zellctl-wine.sh <folder of zellctl.exe> <folder of zell-ampsim.exe> <Linux build tree>
# Runs in the Wine prefix of $WINEPREFIX; exits 77 (skipped) without a Linux build to compare.
set -euo pipefail
bin="$(realpath "$1")"
simbin="$(realpath "$2")"
linux="$(realpath -m "$3")"
wine=/usr/lib/wine/wine64
export WINEDEBUG=-all
if [ ! -x "$linux/src/cli/zellctl" ] || [ ! -x "$linux/tools/ampsim/zell-ampsim" ]; then
    echo "no Linux zellctl and zell-ampsim in $linux to compare with" >&2
    exit 77
fi

work="$(mktemp -d)"
name="zt$$"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    timeout 20 /usr/lib/wine/wineserver -k 2>/dev/null || true  # this test's own prefix only
    rm -rf "$work"
}
trap cleanup EXIT

# The same changes on both systems, then a save.
changes=("master-volume -12.5" "mute master on" "input analog -3")

# Wine shows the machine's root as drive Z:.
windows_path() { echo "Z:$1"; }

# Every Wine call has a deadline: a hung one fails the test instead of hanging it.
winectl() { timeout 60 "$wine" "$bin/zellctl.exe" "$@" | tr -d '\r'; }

# Starts a simulator in the background and prints its device path (its first line).
start_simulator() {
    local out="$work/$1.out"
    shift
    "$@" >"$out" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        if [ -s "$out" ] && head -n1 "$out" | grep -q '^sim:'; then
            head -n1 "$out" | tr -d '\r'
            return 0
        fi
        sleep 0.2
    done
    echo "the simulator did not start:" >&2
    cat "$out" >&2
    return 1
}

echo "== Windows: zell-ampsim.exe and zellctl.exe over the pipe"
winpath="$(start_simulator win timeout 300 "$wine" "$simbin/zell-ampsim.exe" --name "$name" \
    --serial WINE-E2E --trace "$(windows_path "$work/trace.txt")")"
echo "simulator: $winpath"
winectl list | tee "$work/list.txt"
grep -qF "$winpath" "$work/list.txt"
winectl --device "$winpath" show >"$work/show.txt"
grep -q '^master-volume: ' "$work/show.txt"
for change in "${changes[@]}"; do
    # shellcheck disable=SC2086  # each change is a setting and its value
    winectl --device "$winpath" set $change
done
winfile="$work/Einstellung Ω.ampcfg"
winectl --device "$winpath" save "$(windows_path "$winfile")"
winectl --device "$winpath" load "$(windows_path "$winfile")"
winectl --device "$winpath" diff "$(windows_path "$winfile")"
grep -q '^set ' "$work/trace.txt"
# Under a German locale (which Wine takes from LANG) zellctl speaks German.
LANG=de_DE.UTF-8 LC_ALL='' LANGUAGE='' winectl --help >"$work/help.txt"
grep -q '^Aufruf: zellctl' "$work/help.txt"

echo "== Linux: the same changes on the Linux simulator"
export ZELL_SIM_DIR="$work/sim"
mkdir -m 700 "$ZELL_SIM_DIR"
linuxpath="$(start_simulator linux timeout 300 "$linux/tools/ampsim/zell-ampsim" --name "$name" \
    --serial WINE-E2E)"
for change in "${changes[@]}"; do
    # shellcheck disable=SC2086
    timeout 30 "$linux/src/cli/zellctl" --device "$linuxpath" set $change
done
timeout 60 "$linux/src/cli/zellctl" --device "$linuxpath" save "$work/linux.ampcfg"

cmp "$winfile" "$work/linux.ampcfg"
echo "the file zellctl.exe saved is byte for byte the Linux one ($(stat -c %s "$winfile") bytes)"
