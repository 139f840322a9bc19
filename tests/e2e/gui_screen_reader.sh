#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end with a screen reader: Orca itself follows the real window against a simulated
# amplifier on a virtual X display, keys are pressed through the X server, and what Orca would
# speak is read back from its debug file (speech-dispatcher's dummy output says nothing aloud).
# usage: gui_screen_reader.sh ZELLCONFIG ZELL_AMPSIM LANGUAGE TRANSCRIPT
# LANGUAGE is en or de; the steps and what Orca says at each go to TRANSCRIPT. The test starts an
# X server of its own (Xvfb picks a free display itself, so that tests running beside it cannot
# take it first), and each step waits for Orca's words with a deadline, not for a fixed time: on a
# busy machine Orca may take many seconds for a step.
set -euo pipefail
gui_bin=$1 sim_bin=$2 language=$3 transcript=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=a11y_session.sh
. "$here/a11y_session.sh"

command -v orca >/dev/null || skip "orca not found (package orca)"
command -v speech-dispatcher >/dev/null || skip "speech-dispatcher not found (package speech-dispatcher)"
command -v Xvfb >/dev/null || skip "Xvfb not found (package xvfb)"

# The X server: it writes the display it took to file descriptor 3 once it is ready.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.out" 2>&1 &
pids+=("$!")
for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(tail -n 3 "$work/xvfb.out")"
export DISPLAY=":$(head -n 1 "$work/display")"

# The language as gettext chooses it: LC_ALL and LC_MESSAGES would come before LANG.
unset LC_ALL LC_MESSAGES
case $language in
    en) export LANGUAGE=en LANG=C.UTF-8 ;;
    de) export LANGUAGE=de LANG=de_DE.UTF-8 ;;  # "C" would mean untranslated, as gettext has it
    *) fail "language $language: en or de" ;;
esac

# speech-dispatcher, started by Orca, with its dummy output: nothing is played.
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$work/orca"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
CONF

debug="$work/orca.debug"
speech() { "$python" "$here/orca_speech.py" "$@"; }

: >"$debug"
speech log "$debug" orca -u "$work/orca" >"$work/orca.out" 2>&1 &
orca_pid=$!
# Orca does not end on SIGTERM while it waits for the bus; the copier of its debug file kills it
# as it ends itself, so Orca cannot outlive the test.
# ZELL_E2E_KEEP=DIR keeps Orca's debug file, for a look at what it made of the steps.
keep() { [ -z "${ZELL_E2E_KEEP:-}" ] || cp "$debug" "$ZELL_E2E_KEEP/orca-$language.debug" || true; }
trap 'keep; kill "$orca_pid" 2>/dev/null || true; cleanup' EXIT
start_window "$work/trace"
# Orca takes its time to start on a busy machine; it says so in its debug file when it is done.
orca_ready() { grep -q "Startup complete" "$debug" 2>/dev/null; }
for _ in $(seq 360); do orca_ready && break; sleep 0.5; done
if ! orca_ready; then
    [ -z "${ZELL_E2E_KEEP:-}" ] || cp "$work/orca.out" "$debug" "$work/a11y-bus.out" "$ZELL_E2E_KEEP/"
    fail "Orca did not start"
fi

title=$(if [ "$language" = de ]; then echo "Velmora Audio-Konfiguration"; else echo "Velmora Audio Configuration"; fi)
speech settle "$debug"

: >"$transcript"
# One step: optionally focus control NAME (of the window titled $window, the main window unless
# set), then press KEYS (or run a command), and wait until Orca says something matching PATTERN;
# what it said goes to the transcript.
step() {
    local label=$1 name=$2 pattern=$3
    shift 3
    echo "$(date +%T) $label" >&2
    local since
    if [ -n "$name" ]; then
        # The focus first, and Orca's words for it, which are not the step's.
        since=$(speech mark "$debug")
        speech focus "${window:-$title}" "$name"
        speech heard-name "$debug" "$since" "$name" >/dev/null 2>&1 || true
    fi
    speech settle "$debug"
    since=$(speech mark "$debug")
    "$@"
    local said
    said=$(speech heard "$debug" "$since" "$pattern") || {
        echo "FAIL at $label" >&2
        exit 1
    }
    printf '%s: %s\n' "$label" "$(echo "$said" | paste -sd '|' | sed 's/|/ | /g')" >>"$transcript"
}
keys() { speech press "$@"; }

# The names the window gives its controls, and what Orca says, in each language: every value as
# the text the window shows, with its unit.
if [ "$language" = de ]; then
    factory_reset="Zurücksetzen"
    mute="Stummschaltung Gesamtlautstärke" band_type="Lautsprecher-EQ Band 1 Typ"
    band_frequency="Lautsprecher-EQ Band 1 Frequenz Wert" network_setup="Netzwerkeinrichtung"
    static_ip="Statische IP verwenden" octet="IP-Adresse Oktett 1" network_status="Netzwerkstatus"
    said_master="Gesamtlautstärke.*-12[.,]0 dB" said_muted="^(aktiviert|markiert|ausgewählt|checked)"
    said_disconnected="Verstärker getrennt" said_connected="Verbunden mit ZELL-A2100, Firmware 1.05"
    said_status="Netzwerk-Steuerschnittstelle zugewiesene IP-Adresse: [0-9]+[.][0-9]+"
else
    factory_reset="Factory Reset"
    mute="Master Volume mute" band_type="Speaker EQ band 1 type"
    band_frequency="Speaker EQ band 1 frequency value" network_setup="Network Setup"
    static_ip="Use Static IP" octet="IP address octet 1" network_status="Network Status"
    said_master="Master Volume.*-12[.]0 dB" said_muted="^checked"
    said_disconnected="Amplifier disconnected" said_connected="Connected to ZELL-A2100, firmware 1.05"
    said_status="Network control interface assigned IP address: [0-9]+[.][0-9]+"
fi

# From the last Tab stop (Factory Reset) into the first.
step "Tab into the master volume" "$factory_reset" "$said_master" keys Tab
step "Right arrow" "" "^-11[.,]5 dB$" keys Right
step "Page Up" "" "^-5[.,]5 dB$" keys Prior
step "Home" "" "^-INF dB$" keys Home
step "Mute toggled" "$mute" "$said_muted" keys space
step "EQ type changed" "$band_type" "^Peak/Dip" keys Down
step "EQ frequency stepped up" "$band_frequency" "^101 Hz" keys Up
step "Typed value committed" "" "^120 Hz" speech type-and-commit 120
step "Amplifier unplugged" "" "$said_disconnected" kill "$sim_pid"
step "Amplifier plugged in" "" "$said_connected" start_sim "$work/trace2"
step "Network Setup opened" "$network_setup" "^$network_setup" keys space
# The address fields take input once the static address is chosen.
window=$network_setup step "Static IP chosen" "$static_ip" "$said_muted" keys space
step "IPv4 octet reached" "" "$octet" keys Tab
step "IPv4 octet typed" "" "^1$" keys BackSpace BackSpace BackSpace 1
keys Escape
step "Network Status opened" "$network_status" "$said_status" keys space
keys Return

cat "$transcript"
echo "PASS: Orca spoke every step ($language)"
