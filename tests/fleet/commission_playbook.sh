#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The fleet playbook of docs/fleet and its module against this computer (connection local) with
# two simulated amplifiers, as an Ansible user runs it:
#   1. the first run loads both (changed); the second changes nothing;
#   2. after a change made behind its back, --check --diff reports changed and names the setting,
#      and the amplifiers' traces show that nothing was set;
#   3. --diff, with the amplifiers named by serial number, loads it back and names the setting;
#   4. in one run of two rooms: an amplifier that fails fails its room, naming the amplifier, as
#      does one of the other model (to which nothing is sent); a room without amplifiers fails
#      with "no amplifier", not "changed".
# Usage: commission_playbook.sh ZELLCTL ZELL-AMPSIM PLAYBOOK COLLECTIONS_FOLDER
set -euo pipefail

zellctl=$1 ampsim=$2 playbook=$3 collections=$4

if ! command -v ansible-playbook >/dev/null; then
    echo "ansible-playbook is not installed (Debian: ansible-core); skipped" >&2
    exit 77
fi

fail() {
    [ -f "$work/run.log" ] && cat "$work/run.log" >&2
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d -t zell-fleet.XXXXXX)
declare -A pids=()
stop_simulator() {
    kill "${pids[$1]}" 2>/dev/null || true
    wait "${pids[$1]}" 2>/dev/null || true
    unset "pids[$1]"
}
cleanup() {
    for amp in "${!pids[@]}"; do stop_simulator "$amp"; done
    rm -rf "$work"
}
trap cleanup EXIT

export ZELL_SIM_DIR="$work/sim" ZELL_DEVICE_BACKEND=sim
mkdir -m 700 "$ZELL_SIM_DIR" "$work/empty"

# start_simulator NAME SERIAL [OPTION...]: an amplifier that traces its exchanges.
start_simulator() {
    local name=$1 serial=$2
    shift 2
    "$ampsim" --name "$name" --serial "$serial" --trace "$work/$name.trace" "$@" \
        >"$work/$name.out" 2>&1 &
    pids[$name]=$!
    for _ in $(seq 100); do [ -S "$ZELL_SIM_DIR/$name.sock" ] && return 0; sleep 0.05; done
    fail "simulator $name did not start: $(cat "$work/$name.out")"
}
start_simulator amp1 ROOM-1
start_simulator amp2 ROOM-2

# The site's configuration, prepared without an amplifier.
site="$work/site.ampcfg"
"$zellctl" --file "$site" --model usb reset --yes
"$zellctl" --file "$site" set master-volume -20
"$zellctl" --file "$site" set mute master on

# Two rooms on this computer: one with the simulated amplifiers, one without any.
cat >"$work/inventory.ini" <<INVENTORY
[rooms]
room ansible_connection=local ansible_python_interpreter=auto_silent zell_sim_dir=$ZELL_SIM_DIR
empty-room ansible_connection=local ansible_python_interpreter=auto_silent zell_sim_dir=$work/empty
INVENTORY
cat >"$work/vars.json" <<VARS
{"configuration": "$site", "remote_folder": "$work/{{ inventory_hostname }}",
 "zellctl": "$zellctl", "zell_grant_access": false,
 "zellctl_environment": {"ZELL_SIM_DIR": "{{ zell_sim_dir }}", "ZELL_DEVICE_BACKEND": "sim"}}
VARS

# run_playbook [ansible-playbook option...]: the run's output in run.log, its exit status in
# $status.
run_playbook() {
    local started=$SECONDS
    status=0
    (cd "$work" && ANSIBLE_NOCOLOR=1 ANSIBLE_HOME="$work/ansible" ANSIBLE_LOCAL_TEMP="$work/ansible/tmp" \
        ANSIBLE_REMOTE_TEMP="$work/ansible/tmp" ANSIBLE_RETRY_FILES_ENABLED=0 ANSIBLE_PIPELINING=1 \
        ANSIBLE_COLLECTIONS_PATH="$collections" \
        ansible-playbook -i "$work/inventory.ini" "$playbook" -e "@$work/vars.json" "$@") \
        >"$work/run.log" 2>&1 || status=$?
    echo "ansible-playbook $*: $((SECONDS - started)) s"
}

# The result word of the module's task on HOST: "changed:", "ok:", "fatal:".
module_result() {
    awk -v host="[$1]" 'index($0, "TASK [Put the configuration on the amplifiers]") == 1 { found = 1; next }
         found && /^(ok|changed|fatal|failed|skipping): / && index($0, host) { print $1; exit }' \
        "$work/run.log"
}

expect_run() {  # expect_run WHAT HOST RESULT RECAP_FIELD...
    local what=$1 host=$2 result=$3 recap
    shift 3
    [ "$(module_result "$host")" = "$result" ] || fail "$what: the module's task was not $result"
    recap=$(grep -E "^$host +:" "$work/run.log") || fail "$what: no recap for $host"
    for field in "$@"; do
        grep -qE "(^| )$field( |$)" <<<"$recap" || fail "$what: $field not in $recap"
    done
}

# Writes of settings; a comparison writes only the selectors (input 48, mix 64, output 80) that
# choose what it reads.
sets_in_traces() {
    cat "$work"/amp*.trace 2>/dev/null | grep -Evc '^(get |set (48|64|80) )' || true
}

hold_the_file() {
    "$zellctl" --all diff "$site" >/dev/null ||
        fail "$1: the amplifiers do not hold the file"
    for room in 1 2; do
        [ "$("$zellctl" --device "serial:ROOM-$room" get 32 1)" = "d8" ] ||
            fail "$1: the amplifier of room $room does not hold the file's master volume"
    done
}

run_playbook --limit room
expect_run "first run" room changed: failed=0
hold_the_file "first run"

run_playbook --limit room
expect_run "second run" room ok: changed=0 failed=0

"$zellctl" --device serial:ROOM-2 set master-volume -3 >/dev/null
sets=$(sets_in_traces)
run_playbook --limit room --check --diff
expect_run "--check" room changed: failed=0
[ "$(sets_in_traces)" = "$sets" ] || fail "--check sent settings to the amplifiers"
grep -q '^-master-volume: -3.0 dB$' "$work/run.log" || fail "--check --diff: no before value"
grep -q '^+master-volume: -20.0 dB$' "$work/run.log" || fail "--check --diff: no after value"
grep -q 'ROOM-2' "$work/run.log" || fail "--check --diff does not name the amplifier"
! grep -q 'ROOM-1' "$work/run.log" || fail "--check --diff shows an amplifier that holds the file"

# This time by serial number, as a room with amplifiers of another use would name its own.
run_playbook --limit room --diff -e '{"amplifiers": ["ROOM-1", "ROOM-2"]}'
expect_run "--diff" room changed: failed=0
grep -q '^+master-volume: -20.0 dB$' "$work/run.log" || fail "--diff does not name the setting"
hold_the_file "--diff"

start_simulator amp3 ROOM-3 --fail-at 1
start_simulator amp4 ROOM-4 --product 0x10C1
run_playbook
stop_simulator amp3
stop_simulator amp4
[ "$status" -ne 0 ] || fail "failing amplifier, empty room: ansible-playbook succeeded"
expect_run "failing amplifier" room fatal: failed=1
grep -q 'amp3.sock (serial ROOM-3): ' "$work/run.log" || fail "the failure does not name ROOM-3"
grep -q 'amp4.sock (serial ROOM-4): the file holds a configuration of the model with USB input; the amplifier is the model without USB input, so nothing was sent' \
    "$work/run.log" || fail "the amplifier of the other model is not named with both models"
! grep -Ev '^(get |set (48|64|80) )' "$work/amp4.trace" || fail "the other model was sent settings"
expect_run "empty room" empty-room fatal: failed=1
grep -qE '^fatal: \[empty-room\]: FAILED! => \{"changed": false, "msg": "zellctl: no amplifier is attached"' \
    "$work/run.log" || fail "the empty room does not fail with no amplifier, unchanged"

echo "ok: first run changed, second ok, --check sent nothing, --diff named the setting," \
    "a failing amplifier and an empty room failed the host"
