#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The fleet playbook of docs/fleet against this computer (connection local) with two simulated
# amplifiers: the first run loads both and reports changed, the second finds both equal and
# changes nothing. Usage: commission_playbook.sh ZELLCTL ZELL-AMPSIM PLAYBOOK
set -euo pipefail

zellctl=$1 ampsim=$2 playbook=$3

if ! command -v ansible-playbook >/dev/null; then
    echo "ansible-playbook is not installed (Debian: ansible-core); skipped" >&2
    exit 77
fi

fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d -t zell-fleet.XXXXXX)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

export ZELL_SIM_DIR="$work/sim" ZELL_DEVICE_BACKEND=sim
mkdir -m 700 "$ZELL_SIM_DIR"
for room in 1 2; do
    "$ampsim" --name "amp$room" --serial "ROOM-$room" >"$work/amp$room.out" 2>&1 &
    pids+=($!)
done
for room in 1 2; do
    for _ in $(seq 100); do [ -s "$work/amp$room.out" ] && break; sleep 0.05; done
    [ -S "$ZELL_SIM_DIR/amp$room.sock" ] || fail "simulator $room did not start: $(cat "$work/amp$room.out")"
done

# The site's configuration, prepared without an amplifier.
site="$work/site.ampcfg"
"$zellctl" --file "$site" --model usb reset --yes
"$zellctl" --file "$site" set master-volume -20
"$zellctl" --file "$site" set mute master on

cat >"$work/inventory.ini" <<INVENTORY
[rooms]
localhost ansible_connection=local ansible_python_interpreter=auto_silent
INVENTORY
cat >"$work/vars.json" <<VARS
{"configuration": "$site", "remote_folder": "$work/room", "zellctl": "$zellctl",
 "zellctl_environment": {"ZELL_SIM_DIR": "$ZELL_SIM_DIR", "ZELL_DEVICE_BACKEND": "sim"}}
VARS

run_playbook() {
    (cd "$work" && ANSIBLE_NOCOLOR=1 ANSIBLE_HOME="$work/ansible" ANSIBLE_LOCAL_TEMP="$work/ansible/tmp" \
        ANSIBLE_REMOTE_TEMP="$work/ansible/tmp" ANSIBLE_RETRY_FILES_ENABLED=0 \
        ansible-playbook -i "$work/inventory.ini" "$playbook" -e "@$work/vars.json") >"$work/run.log" 2>&1 ||
        { cat "$work/run.log" >&2; fail "ansible-playbook failed"; }
    recap=$(grep -E '^localhost +:' "$work/run.log") || { cat "$work/run.log" >&2; fail "no recap"; }
}

# The task's result line ("changed: [localhost]", "skipping: [localhost]"...) after its title.
task_result() {
    awk -v title="TASK [$1]" 'index($0, title) == 1 { found = 1; next }
                              found && NF { print $1; exit }' "$work/run.log"
}

run_playbook
[ "$(task_result 'Load the file into the amplifiers')" = "changed:" ] ||
    { cat "$work/run.log" >&2; fail "the first run did not load the amplifiers"; }
grep -q 'failed=0' <<<"$recap" || fail "first run: $recap"
"$zellctl" --all diff "$site" >/dev/null || fail "the amplifiers do not hold the file after the first run"
for room in 1 2; do
    [ "$("$zellctl" --device "serial:ROOM-$room" get 32 1)" = "d8" ] ||
        fail "the amplifier of room $room does not hold the file's master volume"
done

run_playbook
[ "$(task_result 'Load the file into the amplifiers')" = "skipping:" ] ||
    { cat "$work/run.log" >&2; fail "the second run loaded again"; }
grep -q 'changed=0 ' <<<"$recap" || { cat "$work/run.log" >&2; fail "second run: $recap"; }
grep -q 'failed=0' <<<"$recap" || fail "second run: $recap"
echo "ok: the first run loaded both amplifiers, the second changed nothing"
