#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The package's postinst and postrm against stand-ins for udevadm, getent and groupadd that
# record their calls: postinst creates the access group when it is missing (and fails when it
# cannot: the udev rule would name a missing group); udev reloads and re-triggers hidraw after
# install and removal, only when udevd runs, and the package operation succeeds whatever udev
# does.
# usage: maintainer_scripts.sh DIR_WITH_POSTINST_AND_POSTRM ACCESS_GROUP
set -euo pipefail
scripts=$1 group=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# udev: "running" answers everything, "stopped" has no daemon to ping, "noreload" and
# "notrigger" have a daemon that fails that step; with "absent" there is no udevadm at all.
# The group: "present" exists already, "missing" is created, "refused" cannot be created.
mkdir "$work/bin" "$work/udev"
cat >"$work/udev/udevadm" <<'STANDIN'
#!/bin/sh
echo "$*" >>"$CALLS"
case "$*" in
    "control --ping") [ "$UDEV" != stopped ] ;;
    "control --reload-rules") [ "$UDEV" != noreload ] ;;
    "trigger --subsystem-match=hidraw") [ "$UDEV" != notrigger ] ;;
    *) exit 64 ;;
esac
STANDIN
cat >"$work/bin/getent" <<'STANDIN'
#!/bin/sh
[ "$1" = group ] && [ "$GROUP" = present ] && echo "$2:x:998:"
STANDIN
cat >"$work/bin/groupadd" <<'STANDIN'
#!/bin/sh
echo "groupadd $*" >>"$CALLS"
[ "$GROUP" != refused ]
STANDIN
chmod +x "$work/udev/udevadm" "$work/bin/getent" "$work/bin/groupadd"

reload="control --ping|control --reload-rules|trigger --subsystem-match=hidraw"
add="groupadd --system $group"
# script, argument, udev, group, exit status, then the calls expected (| between calls, - for
# none).
cases=(
    "postinst configure running present 0 $reload"
    "postinst configure running missing 0 $add|$reload"
    "postinst configure absent missing 0 $add"
    "postinst configure running refused 1 $add"
    "postinst configure stopped present 0 control --ping"
    "postinst configure absent present 0 -"
    "postinst configure noreload present 0 control --ping|control --reload-rules"
    "postinst configure notrigger present 0 $reload"
    "postinst abort-upgrade running missing 0 -"
    "postrm remove running present 0 $reload"
    "postrm remove stopped present 0 control --ping"
    "postrm remove absent present 0 -"
    "postrm remove notrigger present 0 $reload"
    "postrm upgrade running present 0 -"
    "postrm purge running present 0 -"
)
for row in "${cases[@]}"; do
    read -r script argument udev groupState status expected <<<"$row"
    path="$work/bin:$work/udev"
    [ "$udev" = absent ] && path="$work/bin"
    : >"$work/calls"
    code=0
    env -i PATH="$path" CALLS="$work/calls" UDEV="$udev" GROUP="$groupState" \
        /bin/sh "$scripts/$script" "$argument" 2>/dev/null || code=$?
    [ "$code" -eq "$status" ] ||
        fail "$script $argument with udev $udev, group $groupState: exit $code, expected $status"
    calls=$(paste -sd'|' "$work/calls")
    [ "$calls" = "${expected/#-/}" ] ||
        fail "$script $argument with udev $udev, group $groupState: calls '$calls', expected '$expected'"
done
echo "PASS: ${#cases[@]} maintainer script cases"
