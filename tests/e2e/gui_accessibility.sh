#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end, as a screen reader user meets the tool: the real window against a simulated
# amplifier, on a virtual X display with a session bus and the accessibility bus of its own.
# Every control of the main window, of Microphone Setup and of its EQ Response view is named
# (not by its value, no name twice) and explained, sliders read as their edits; a volume set and
# a mute toggled through the accessibility interface reach the amplifier, and the read after a
# reconnection writes nothing. The main window passes the same audit in German.
# usage: gui_accessibility.sh ZELLCONFIG ZELL_AMPSIM COUNTS_FILE   (run under xvfb-run)
# COUNTS_FILE receives "window controls named unnamed" lines for the quality report.
set -euo pipefail
gui_bin=$1 sim_bin=$2 counts=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=a11y_session.sh
. "$here/a11y_session.sh"

main="Velmora Audio Configuration"
start_window "$work/trace1"
# The connection's own writes are page selections; everything past them is a setting written.
connect_sets=$(sets "$work/trace1")

: >"$counts"
audit() {
    local found
    # On a failure the tree stays beside the counts, to be read.
    found=$(check audit "$2" "$work/$1-tree.txt") ||
        { cp "$work/$1-tree.txt" "$counts.$1-tree.txt"; exit 1; }
    echo "$1 $found" >>"$counts"
}
audit main "$main"

# The master volume set to -20 dB and a mute toggled, as a screen reader's user would.
check set-value "$main" "Master Volume" -20
wait_for more_sets_than "$connect_sets" "$work/trace1" || fail "setting the volume wrote nothing"
sleep 0.3
# -20 dB is position 0xd8 of the volume scale, half a decibel a step.
[ "$(writes_after "$connect_sets" "$work/trace1")" = "set 32 d8" ] ||
    fail "the volume wrote: $(writes_after "$connect_sets" "$work/trace1")"
after_volume=$(sets "$work/trace1")
check act "$main" "Analog input mute" Toggle
wait_for more_sets_than "$after_volume" "$work/trace1" || fail "toggling a mute wrote nothing"
sleep 0.3
# The analog input is a pair of channels, 2 and 3: each is selected, then muted.
[ "$(writes_after "$after_volume" "$work/trace1")" = "set 48 02; set 49 01; set 48 03; set 49 01" ] ||
    fail "the mute wrote: $(writes_after "$after_volume" "$work/trace1")"

# Microphone Setup, opened by pressing its button through the accessibility interface.
check act "$main" "Mic Setup" Press
check wait-window "Microphone Setup"
audit mic-setup "Microphone Setup"
before_mic=$(sets "$work/trace1")
check set-value "Microphone Setup" "Mic HPF" 200
wait_for more_sets_than "$before_mic" "$work/trace1" || fail "Mic HPF set wrote nothing"
sleep 0.3
writes_after "$before_mic" "$work/trace1" | grep -q 'set 50 00$' ||
    fail "Mic HPF wrote: $(writes_after "$before_mic" "$work/trace1")"
# The microphone equaliser's response view, opened from Microphone Setup.
check act "Microphone Setup" "EQ Response..." Press
check wait-window "Microphone EQ Response"
audit mic-eq-response "Microphone EQ Response"
check act "Microphone EQ Response" "Close" Press
check act "Microphone Setup" "OK" Press

# A reconnection reads everything again and writes no setting.
kill "$sim_pid"
wait "$sim_pid" 2>/dev/null || true
sleep 1
start_sim "$work/trace2"
wait_for lines_at_least "$work/trace2" 40 || fail "the window did not read the amplifier again"
sleep 1
[ "$(sets "$work/trace2")" -eq "$connect_sets" ] ||
    fail "the read after the reconnection wrote: $(grep '^set ' "$work/trace2" | tr '\n' ' ')"
writes=$(writes_after "$connect_sets" "$work/trace1")

# In German, as a German screen reader user meets it: every control named once, in German,
# and explained; each slider's edit is named after it with the translated word for "value".
kill "$sim_pid" "$gui_pid"
wait "$sim_pid" "$gui_pid" 2>/dev/null || true
LANGUAGE=de LANG=de_DE.UTF-8 LC_ALL='' LC_MESSAGES='' start_window "$work/trace3"
ZELL_A11Y_VALUE_NAME="%s Wert" audit main-de "Velmora Audio-Konfiguration"

echo "writes through the accessibility interface: $writes"
echo "PASS: $(tr '\n' ';' <"$counts") and no write after the reconnection"
