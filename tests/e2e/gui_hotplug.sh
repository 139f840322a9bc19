#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end, as a user sees it: the real window on a virtual X display connects to a simulated
# amplifier, shows its firmware in the caption, goes back to the disconnected caption when the
# amplifier goes away and reconnects when it comes back.
# usage: gui_hotplug.sh ZELLCONFIG ZELL_AMPSIM SCREENSHOT   (run under xvfb-run)
set -euo pipefail
gui_bin=$1 sim_bin=$2 screenshot=$3

work=$(mktemp -d)
export ZELL_SIM_DIR="$work/sim" ZELL_DEVICE_BACKEND=sim XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
pids=()
cleanup() { kill "${pids[@]}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# The caption of the tool's window, from the X server's window list.
caption() { xwininfo -root -tree 2>/dev/null | grep -o '"Velmora Audio Configuration[^"]*"' | head -n1 | tr -d '"'; }

# Waits up to 15 s for a condition given as a command.
wait_for() {
    for _ in $(seq 150); do
        if "$@"; then return 0; fi
        sleep 0.1
    done
    return 1
}

start_sim() {
    "$sim_bin" --firmware "$1" --trace "$2" >"$work/sim.out" &
    sim_pid=$!
    pids+=("$sim_pid")
    wait_for test -s "$work/sim.out" || fail "the simulator did not start"
}

lines_at_least() { [ "$(wc -l <"$1")" -ge "$2" ]; }
caption_is() { [ "$(caption)" = "$1" ]; }

start_sim 2.10 "$work/trace1"
"$gui_bin" &
pids+=($!)

base="Velmora Audio Configuration 1.00.0000"
wait_for caption_is "$base (Firmware 2.10)" || fail "no firmware in the caption: '$(caption)'"
wait_for lines_at_least "$work/trace1" 40 || fail "the connection read is incomplete"
sleep 0.3
import -window root "$screenshot"
# The connection reads the firmware and the options first, then every setting in order.
expected="get 1 get 21 get 32 get 33 set 80 get 83 get 84 get 85 get 86 get 87 set 64 get 65"
actual=$(head -n 12 "$work/trace1" | awk '{printf "%s%s %s", (NR>1?" ":""), $1, $2}')
[ "$actual" = "$expected" ] || fail "connection order: $actual"
grep -q ' error ' "$work/trace1" && fail "an exchange failed: $(grep ' error ' "$work/trace1")"

kill "$sim_pid"
wait "$sim_pid" 2>/dev/null || true
wait_for caption_is "$base" || fail "still connected after removal: '$(caption)'"

start_sim 1.05 "$work/trace2"
wait_for caption_is "$base (Firmware 1.05)" || fail "no reconnection: '$(caption)'"
wait_for lines_at_least "$work/trace2" 40 || fail "the reconnection read is incomplete"
echo "PASS: connected, disconnected and reconnected; screenshot $screenshot"
