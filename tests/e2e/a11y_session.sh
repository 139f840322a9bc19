# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end tests that drive the window as assistive technology and the keyboard
# do: checks what they need (skipping, exit 77, only when a program is missing), then starts a
# session bus and an accessibility bus of the test's own, and provides the simulator's helpers.
# Expects gui_bin and sim_bin set; everything started here ends with the test.

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || skip "at-spi-bus-launcher not found (package at-spi2-core)"
command -v dbus-daemon >/dev/null || skip "dbus-daemon not found (package dbus-daemon)"
command -v xdotool >/dev/null || skip "xdotool not found (package xdotool)"
# Debian's Python, which the bindings belong to, whatever other Python comes first on the path.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
    skip "the AT-SPI bindings for Python are missing (python3-gi, gir1.2-atspi-2.0)"

work=$(mktemp -d)
export ZELL_SIM_DIR="$work/sim" ZELL_DEVICE_BACKEND=sim XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR" "$HOME"
pids=()
bus_pid=""
cleanup() {
    kill "${pids[@]}" 2>/dev/null || true
    # The accessibility bus launcher started its own bus and registry in its process group.
    [ -n "$bus_pid" ] && kill -- "-$bus_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

wait_for() {
    for _ in $(seq 150); do
        if "$@"; then return 0; fi
        sleep 0.1
    done
    return 1
}

# A session bus of this test's own; the accessibility bus launcher answers on it.
bus_address=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nosyslog |
    { read -r address; read -r pid; echo "$address $pid"; })
export DBUS_SESSION_BUS_ADDRESS=${bus_address% *}
pids+=("${bus_address##* }")
# In a process group of its own (this shell has no job control, so setsid starts no new process
# and $! is the group's id), so that the bus and registry it starts end with it.
setsid "$launcher" --launch-immediately >"$work/a11y-bus.out" 2>&1 &
bus_pid=$!
pids+=("$bus_pid")

check() { "$python" "$here/atspi_check.py" "$@"; }
sets() { grep -c '^set ' "$1" || true; }
# Whether FILE holds more writes than N; read anew on each try of wait_for.
more_sets_than() { [ "$(sets "$2")" -gt "$1" ]; }
# The writes after the first N of FILE, as "set 48 04" with the first byte of their data.
writes_after() {
    grep '^set ' "$2" | tail -n "+$(($1 + 1))" |
        awk '{ printf "%s%s %s %s", (NR > 1 ? "; " : ""), $1, $2, substr($3, 1, 2) }'
}
lines_at_least() { [ "$(wc -l <"$1")" -ge "$2" ]; }

start_sim() {
    "$sim_bin" --trace "$1" >"$work/sim.out" &
    sim_pid=$!
    pids+=("$sim_pid")
    wait_for test -s "$work/sim.out" || fail "the simulator did not start"
}

# Starts the window against a simulated amplifier tracing into FILE, and waits for its read.
start_window() {
    start_sim "$1"
    "$gui_bin" >"$work/gui.out" 2>&1 &
    gui_pid=$!
    pids+=("$gui_pid")
    wait_for lines_at_least "$1" 40 || fail "the window did not read the amplifier"
    sleep 0.5
}
