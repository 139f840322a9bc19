#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install` into a staging prefix: the expected files with the expected content, the
# installed programs working on their own (zellconfig reads a simulated amplifier served by the
# installed zell-ampsim), then an uninstall by the install manifest that leaves nothing behind.
# usage: staged_prefix.sh BUILD_DIR VENDOR_ID [MAN_PAGE...]   (CMAKE names cmake, if not on PATH)
set -euo pipefail
build=$1 vendor=$2
shift 2
man_pages=("$@")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=installed_layout.sh
source "$here/installed_layout.sh"
umask 022

work=$(mktemp -d)
prefix="$work/prefix"
pids=()
cleanup() {
    kill "${pids[@]}" 2>/dev/null || true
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
lines_at_least() { [ "$(wc -l <"$1" 2>/dev/null || echo 0)" -ge "$2" ]; }

"${CMAKE:-cmake}" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
cp "$build/install_manifest.txt" "$work/manifest"

# Installed as laid out, and everything installed is under the prefix and in the manifest.
check_installed_tree "$prefix" "$build/res/70-zell-amplifier.rules" "$vendor" "${man_pages[@]}"
outside=$(grep -v "^$prefix/" "$work/manifest" || true)
[ -z "$outside" ] || fail "installed outside the prefix: $outside"
diff <(sed "s|^$prefix/||" "$work/manifest" | sort -u) <(cd "$prefix" && find . ! -type d -printf '%P\n' | sort) >&2 ||
    fail "the install manifest does not list exactly the installed files"
grep -qF "udev does not read rules under $prefix:" "$work/install.log" ||
    fail "no note that udev ignores the staging prefix: $(cat "$work/install.log")"

# The note after an install by hand, by prefix: prefix, then a line the note must hold.
note_rows=(
    "/usr|udev rule installed: /usr/lib/udev/rules.d/70-zell-amplifier.rules"
    "/usr/|udev rule installed: /usr/lib/udev/rules.d/70-zell-amplifier.rules"
    "/usr/local|reads /usr/local/lib/udev/rules.d;"
    "/opt/zell|udev does not read rules under /opt/zell:"
)
note() { "${CMAKE:-cmake}" --install "$build" --component zell_udev_note --prefix "$1" 2>&1; }
for row in "${note_rows[@]}"; do
    prefix_of_row=${row%%|*} expected=${row#*|}
    grep -qF -- "$expected" <<<"$(note "$prefix_of_row")" ||
        fail "installing under $prefix_of_row: no '$expected' in: $(note "$prefix_of_row")"
done
# A staged install for a package is not where udev looks and not the user's business.
staged_note=$(DESTDIR="$work/destdir" note /usr)
grep -q 'udev' <<<"$staged_note" && fail "a DESTDIR install printed: $staged_note"

# The installed programs do not lean on the build tree.
for program in zellconfig zellctl zell-ampsim; do
    if readelf -d "$prefix/bin/$program" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
        fail "installed $program searches libraries in the build tree"
    fi
done
"$prefix/bin/zellctl" --help >"$work/zellctl.help" || fail "zellctl --help failed"
grep -qi '^usage: zellctl' "$work/zellctl.help" || fail "zellctl --help: $(cat "$work/zellctl.help")"
"$prefix/bin/zell-ampsim" --help >"$work/ampsim.help" || fail "zell-ampsim --help failed"
grep -qi '^usage: zell-ampsim' "$work/ampsim.help" || fail "zell-ampsim --help: $(cat "$work/ampsim.help")"

# The installed window connects to the installed simulator and reads every setting.
export ZELL_SIM_DIR="$work/sim" ZELL_DEVICE_BACKEND=sim XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=offscreen
mkdir -m 0700 "$XDG_RUNTIME_DIR"
"$prefix/bin/zell-ampsim" --trace "$work/trace" >"$work/sim.out" 2>&1 &
pids+=($!)
wait_for test -s "$work/sim.out" || fail "the installed simulator did not start"
device=$(head -n1 "$work/sim.out")
[[ $device == sim:* ]] || fail "the simulator printed $device"
"$prefix/bin/zellconfig" >"$work/gui.out" 2>&1 &
gui=$!
pids+=("$gui")
wait_for lines_at_least "$work/trace" 40 ||
    fail "the installed zellconfig did not read the amplifier: $(cat "$work/gui.out")"
kill -0 "$gui" 2>/dev/null || fail "zellconfig ended by itself: $(cat "$work/gui.out")"
grep -q ' error' "$work/trace" && fail "an exchange failed: $(grep ' error' "$work/trace")"
kill "$gui"
wait "$gui" 2>/dev/null || true
listed=$("$prefix/bin/zellctl" list) || fail "zellctl list failed"
grep -qF "$device" <<<"$listed" || fail "zellctl list does not show $device: $listed"

# Uninstall: the manifest's files, then the directories that became empty. The manifest has
# no line feed after its last path.
while IFS= read -r file || [ -n "$file" ]; do
    rm -f -- "$file"
done <"$work/manifest"
find "$prefix" -depth -type d -empty -delete
[ ! -e "$prefix" ] || fail "left behind after uninstall: $(find "$prefix")"
echo "PASS: installed, ran and uninstalled under $prefix"
