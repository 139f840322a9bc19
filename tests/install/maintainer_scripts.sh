#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The package's postinst and postrm against a stand-in udevadm that records its calls: udev
# reloads and re-triggers hidraw after install and removal, only when udevd runs, and the
# package operation succeeds whatever udev does.
# usage: maintainer_scripts.sh DIR_WITH_POSTINST_AND_POSTRM
set -euo pipefail
scripts=$1
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The stand-in: "running" answers everything, "stopped" has no daemon to ping, "noreload" and
# "notrigger" have a daemon that fails that step; with "absent" there is no udevadm at all.
mkdir "$work/bin" "$work/nobin"
cat >"$work/bin/udevadm" <<'STANDIN'
#!/bin/sh
echo "$*" >>"$CALLS"
case "$*" in
    "control --ping") [ "$UDEV" != stopped ] ;;
    "control --reload-rules") [ "$UDEV" != noreload ] ;;
    "trigger --subsystem-match=hidraw") [ "$UDEV" != notrigger ] ;;
    *) exit 64 ;;
esac
STANDIN
chmod +x "$work/bin/udevadm"

reload="control --ping|control --reload-rules|trigger --subsystem-match=hidraw"
# script, argument, udev, then the udevadm calls expected (| between calls, - for none).
cases=(
    "postinst configure running $reload"
    "postinst configure stopped control --ping"
    "postinst configure absent -"
    "postinst configure noreload control --ping|control --reload-rules"
    "postinst configure notrigger $reload"
    "postinst abort-upgrade running -"
    "postrm remove running $reload"
    "postrm remove stopped control --ping"
    "postrm remove absent -"
    "postrm remove notrigger $reload"
    "postrm upgrade running -"
    "postrm purge running -"
)
for row in "${cases[@]}"; do
    read -r script argument udev expected <<<"$row"
    bin="$work/bin"
    [ "$udev" = absent ] && bin="$work/nobin"
    : >"$work/calls"
    env -i PATH="$bin" CALLS="$work/calls" UDEV="$udev" /bin/sh "$scripts/$script" "$argument" ||
        fail "$script $argument with udev $udev exited with $?"
    calls=$(paste -sd'|' "$work/calls")
    [ "$calls" = "${expected/#-/}" ] ||
        fail "$script $argument with udev $udev: udevadm calls '$calls', expected '$expected'"
done
echo "PASS: ${#cases[@]} maintainer script cases"
