#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The hidraw path end to end under a real kernel: zell-ampsim --uhid becomes a USB HID device of
# this kernel, and zellctl finds, configures and watches it through /dev/hidraw* as it would the
# amplifier itself. One line per check; the exit code is the number of failed checks.
# usage: scenario.sh ZELL-AMPSIM ZELLCTL WORK-DIR VENDOR-ID
set -u

ampsim=$1
zellctl=$2
work=$3
vendor=$(printf '%04x' "$4")
failures=0
children=()

# Kernel devices only: a simulator socket of the machine's user must not stand in.
export ZELL_DEVICE_BACKEND=hidraw

# When a check ended, in seconds since the scenario began: where a slow machine spends its time.
began=${EPOCHREALTIME/./}
at() {
    local us=$((${EPOCHREALTIME/./} - began))
    printf 'at %d.%d s' $((us / 1000000)) $((us / 100000 % 10))
}

pass() { echo "vmtest: ok   $1 ($(at))"; }

fail() {
    echo "vmtest: FAIL $1 ($(at))"
    shift
    printf '%s\n' "$@" | sed 's/^/vmtest:      /'
    failures=$((failures + 1))
}

# Stops a background program with SIGTERM and gives its exit code.
stop() {
    kill -TERM "$1" 2>/dev/null
    wait "$1"
}

finish() {
    for child in "${children[@]}"; do
        kill -0 "$child" 2>/dev/null && stop "$child"
    done
    echo "vmtest: $failures failed"
    exit "$failures"
}

# expect NAME RC TEXT COMMAND...: COMMAND exits with RC and prints a line that is exactly TEXT.
expect() {
    local name=$1 rc=$2 text=$3 out got
    shift 3
    out=$("$@" 2>&1)
    got=$?
    if [ "$got" -eq "$rc" ] && grep -qxF -- "$text" <<<"$out"; then
        pass "$name"
    else
        fail "$name (exit $got, wanted $rc and the line '$text')" "$out"
    fi
}

# start_amplifier NAME ARGS...: starts zell-ampsim --uhid; sets $pid and $node (empty when the
# kernel made no node).
start_amplifier() {
    local name=$1
    shift
    "$ampsim" --uhid --name "$name" --trace "$work/$name.trace" "$@" \
        >"$work/$name.out" 2>"$work/$name.err" &
    pid=$!
    children+=("$pid")
    for _ in $(seq 100); do
        [ -s "$work/$name.out" ] || ! kill -0 "$pid" 2>/dev/null && break
        sleep 0.1
    done
    node=$(head -n1 "$work/$name.out")
    [[ "$node" == /dev/hidraw* && -c "$node" ]] || node=
}

mkdir -p "$work"
# Devices that were there before (a real amplifier, say) are not ours.
"$zellctl" list >"$work/baseline" 2>/dev/null
ours() { "$zellctl" list 2>/dev/null | grep -vxF -f "$work/baseline"; }
# Watches arrivals and removals from the start; by the restart below it has long been listening.
"$zellctl" monitor >"$work/monitor.out" 2>&1 &
monitor=$!
children+=("$monitor")

start_amplifier amp --serial ROOM-7
sim=$pid
if [ -n "$node" ]; then
    pass "zell-ampsim --uhid made $node"
else
    fail "zell-ampsim --uhid made no hidraw node" "$(cat "$work/amp.err")"
    finish
fi
amp=("$zellctl" --device "$node")

expect "list finds it by vendor, product and serial number" 0 \
    "$node $vendor:10c2 with USB input serial ROOM-7" "$zellctl" list
expect "--device serial: finds it by the serial number" 0 "0105" \
    "$zellctl" --device serial:ROOM-7 get 1 2
expect "get reads the firmware version" 0 "0105" "${amp[@]}" get 1 2
expect "a report the amplifier does not serve fails with EIO" 1 \
    "Get Report: GenericGetReport failed: The request could not be performed because of an I/O device error. (1117)" \
    "${amp[@]}" get 2 1
expect "set writes the master volume" 0 "" "${amp[@]}" set master-volume -10
expect "show reads it back" 0 "master-volume: -10.0 dB" "${amp[@]}" show
expect "save writes the configuration file" 0 "Configuration was successfully saved." \
    "${amp[@]}" save "$work/x.ampcfg"
expect "the setting changes" 0 "master-volume: -30.0 dB" \
    bash -c '"$@" set master-volume -30 && "$@" show' _ "${amp[@]}"
expect "load replays the file" 0 "Configuration was successfully loaded." \
    "${amp[@]}" load "$work/x.ampcfg"
expect "the file's setting is back" 0 "master-volume: -10.0 dB" "${amp[@]}" show

# Every program locks the node for the whole of an action: one that holds it makes zellctl wait.
# The other program holds the lock until it is told to let go, not for a time a busy machine
# may use up before zellctl even starts.
# shellcheck disable=SC2016 # the inner shell expands its own argument
flock "$node" sh -c 'while [ ! -e "$1" ]; do sleep 0.05; done' _ "$work/let-go" &
children+=("$!")
for _ in $(seq 200); do
    flock -n "$node" true || break
    sleep 0.05
done
("${amp[@]}" set master-volume -20 >"$work/waiting.out" 2>&1; echo $? >"$work/waiting.rc") &
waiting=$!
children+=("$waiting")
sleep 0.5
if [ ! -e "$work/waiting.rc" ]; then
    pass "an action waits for another program's lock on the node"
else
    fail "an action did not wait for another program's lock on the node" "$(cat "$work/waiting.out")"
fi
touch "$work/let-go"
wait "$waiting"
if [ "$(cat "$work/waiting.rc")" = 0 ]; then
    pass "it went ahead once the other program let go"
else
    fail "it failed after the other program let go" "$(cat "$work/waiting.out")"
fi

# -10 dB is code 0xec: written once by set and once by the load.
if [ "$(grep -c '^set 32 ec0* ok$' "$work/amp.trace")" -eq 2 ] &&
    grep -q '^get 2 error' "$work/amp.trace"; then
    pass "the trace shows the frames that crossed the kernel"
else
    fail "the trace misses frames" "$(grep -E '^(set 32|get 2) ' "$work/amp.trace")"
fi

# The restart after a reset is an unplug and a plug of the kernel device, maybe at a new node.
expect "reset restarts the amplifier" 0 "" "${amp[@]}" reset --yes
shown=
again=
for _ in $(seq 50); do
    again=$(ours | cut -d' ' -f1)
    if [ -n "$again" ] && shown=$("$zellctl" --device "$again" show 2>&1); then
        break
    fi
    sleep 0.1
done
if grep -qxF "master-volume: -12.0 dB" <<<"$shown"; then
    pass "it comes back at $again with its default settings"
else
    fail "it did not come back with its default settings" "$shown"
fi
stop "$monitor"
if grep -A1000 -xF "removal $node" "$work/monitor.out" | grep -qxF "arrival $again"; then
    pass "monitor saw it leave and come back"
else
    fail "monitor did not see it leave and come back" "$(cat "$work/monitor.out")"
fi

# The frame length comes from the report descriptor through the kernel: at 33 bytes a get of
# 32 payload bytes fits, one of 33 is refused before it reaches the device.
start_amplifier small --product 0x10C1 --report-length 33
small=$pid
expect "a second amplifier, without the USB input, is listed too (its serial number: its name)" 0 \
    "$node $vendor:10c1 without USB input serial small" "$zellctl" list
expect "--all visits it with its path and serial number" 0 "$node (serial small): 0105" \
    "$zellctl" --all get 1 2
expect "its 33-byte frames carry 32 payload bytes" 0 "0105$(printf '0%.0s' $(seq 60))" \
    "$zellctl" --device "$node" get 1 32
expect "a 33-byte payload does not fit them" 1 \
    "Get Report: GenericGetReport failed: The supplied user buffer is not valid for the requested operation. (1784)" \
    "$zellctl" --device "$node" get 1 33

# A device whose reply carries another report's id answered something else: an error, never
# those bytes as the asked report's.
start_amplifier mixed --answer-as-report 32
mixed=$pid
expect "a reply for another report is an error" 1 \
    "Get Report: GenericGetReport failed: The request could not be performed because of an I/O device error. (1117)" \
    "$zellctl" --device "$node" get 1 2
stop "$mixed"

stop "$small"
small_rc=$?
stop "$sim"
sim_rc=$?
if [ "$small_rc" -eq 0 ] && [ "$sim_rc" -eq 0 ] && [ -z "$(ours)" ]; then
    pass "SIGTERM removes the devices"
else
    fail "SIGTERM removes the devices (exits $small_rc and $sim_rc)" "$(ours)" \
        "$(cat "$work/amp.err" "$work/small.err")"
fi
finish
