#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window under Wine on a virtual X display of its own: zellconfig.exe finds zell-ampsim.exe
# on the user's pipe, its caption carries the firmware, Page Up on the master volume (the control
# the window focuses first) writes "set 32 f4" (-12 dB as delivered, to -6 dB), and under a German
# locale the caption is German. A screenshot of each window is left for a person to look at.
# Usage: zellconfig-wine.sh <folder of zellconfig.exe> <folder of zell-ampsim.exe> <Qt plugins>
#                           <folder for the screenshots>
# Runs in the Wine prefix of $WINEPREFIX; xdotool and ImageMagick's import find and photograph
# the window.
# Exits 77 (skipped) without xvfb-run, xdotool or import.
set -euo pipefail
for tool in xvfb-run xdotool import; do
    command -v "$tool" >/dev/null || { echo "no $tool to drive the window with" >&2; exit 77; }
done
if [ -z "${ZELL_OWN_DISPLAY:-}" ]; then
    # A display of this test's own, whatever DISPLAY the caller has.
    exec env ZELL_OWN_DISPLAY=1 timeout 500 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
bin="$(realpath "$1")"
simbin="$(realpath "$2")"
plugins="$(realpath "$3")"
shots="$(realpath -m "$4")"
wine=/usr/lib/wine/wine64
export WINEDEBUG=-all QT_PLUGIN_PATH="Z:$plugins"
mkdir -p "$shots"

work="$(mktemp -d)"
name="zw$$"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    timeout 20 /usr/lib/wine/wineserver -k 2>/dev/null || true  # this test's own prefix only
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 5))); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}
sets() { grep -c '^set ' "$work/trace.txt" || true; }
# Read anew on each try of wait_for.
more_sets_than() { [ "$(sets)" -gt "$1" ]; }
# The id of the visible window whose caption matches $1, if there is one.
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
has_window() { [ -n "$(window_named "$1")" ]; }
# Waits until the trace stops growing: the window has read what it reads on connecting.
settled() {
    local before
    before=$(wc -l <"$work/trace.txt")
    sleep 1
    [ "$(wc -l <"$work/trace.txt")" -eq "$before" ]
}

echo "== zell-ampsim.exe on the pipe"
timeout 450 "$wine" "$simbin/zell-ampsim.exe" --name "$name" --serial WINE-GUI \
    --trace "Z:$work/trace.txt" >"$work/sim.out" 2>&1 &
pids+=($!)
wait_for 30 grep -q '^sim:' "$work/sim.out" || fail "the simulator did not start: $(cat "$work/sim.out")"

echo "== zellconfig.exe connects"
LANG=C.UTF-8 LC_ALL='' LANGUAGE='' timeout 450 "$wine" "$bin/zellconfig.exe" >"$work/gui.out" 2>&1 &
gui=$!
pids+=("$gui")
wait_for 90 has_window 'Velmora Audio Configuration .*\(Firmware ' ||
    fail "no caption with the firmware; windows: $(xdotool search --name . getwindowname %@ 2>&1 | head)"
window=$(window_named 'Firmware')
echo "caption: $(xdotool getwindowname "$window")"
wait_for 30 settled || fail "the window kept reading"
before=$(sets)
import -window root "$shots/zellconfig-wine.png"

echo "== Page Up on the master volume"
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.5
xdotool key --clearmodifiers Prior
wait_for 20 more_sets_than "$before" || fail "Page Up wrote nothing"
sleep 1
written=$(grep '^set ' "$work/trace.txt" | tail -n "+$((before + 1))" | awk '{ print $1, $2, substr($3, 1, 2) }')
[ "$written" = "set 32 f4" ] || fail "Page Up wrote: $written"
echo "written: $written"
kill "$gui" 2>/dev/null || true
wait "$gui" 2>/dev/null || true
wait_for 20 bash -c "! xdotool search --name 'Velmora' >/dev/null 2>&1" || true

echo "== the German catalogue"
LANG=de_DE.UTF-8 LC_ALL='' LANGUAGE='' timeout 450 "$wine" "$bin/zellconfig.exe" >"$work/gui-de.out" 2>&1 &
pids+=($!)
wait_for 90 has_window 'Velmora Audio-Konfiguration .*\(Firmware ' ||
    fail "no German caption; windows: $(xdotool search --name . getwindowname %@ 2>&1 | head)"
echo "caption: $(xdotool getwindowname "$(window_named 'Konfiguration')")"
wait_for 30 settled || true
import -window root "$shots/zellconfig-wine-de.png"
echo "PASS: connected, the caption carries the firmware, Page Up wrote once, German under de_DE"
echo "screenshots: $shots/zellconfig-wine.png $shots/zellconfig-wine-de.png"
