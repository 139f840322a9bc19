#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end with the keyboard alone: the real window against a simulated amplifier on a virtual
# X display, keys pressed through the X server. Tab visits every enabled control once and comes
# back to where it started; Page Up on the master volume moves it 6 dB and writes once.
# usage: gui_keyboard.sh ZELLCONFIG ZELL_AMPSIM   (run under xvfb-run)
# The focus is read through the accessibility bus, as a screen reader follows it.
set -euo pipefail
gui_bin=$1 sim_bin=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=a11y_session.sh
. "$here/a11y_session.sh"

main="Velmora Audio Configuration"
start_window "$work/trace"
connect_sets=$(sets "$work/trace")

# As delivered: the master volume row (3 stops), five band rows (18), the two network buttons,
# five input rows (15), Mic Setup, the delay, the speaker layout's radio group, three file
# buttons.
expected_stops=44
check tab-stops "$main" >"$work/stops"
stops=$(head -n 1 "$work/stops")
[ "$stops" -eq "$expected_stops" ] ||
    fail "$stops Tab stops, not $expected_stops: $(tail -n +2 "$work/stops" | tr '\n' ',')"
duplicates=$(tail -n +2 "$work/stops" | sort | uniq -d)
[ -z "$duplicates" ] || fail "Tab stops twice at: $duplicates"
[ "$(sets "$work/trace")" -eq "$connect_sets" ] || fail "Tab alone wrote: $(writes_after "$connect_sets" "$work/trace")"

# -12 dB as delivered; Page Up goes to -6 dB, position 0xf4 of the volume scale, in one write.
check key-at "$main" "Master Volume" Prior
wait_for more_sets_than "$connect_sets" "$work/trace" || fail "Page Up wrote nothing"
sleep 0.5
[ "$(writes_after "$connect_sets" "$work/trace")" = "set 32 f4" ] ||
    fail "Page Up wrote: $(writes_after "$connect_sets" "$work/trace")"
echo "PASS: $stops Tab stops, each once; Page Up on the master volume wrote once"
