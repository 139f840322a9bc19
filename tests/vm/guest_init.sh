#!/bin/busybox sh
# SPDX-License-Identifier: GPL-3.0-or-later
# /init of the test machine's initramfs: loads the HID, uhid and 9p drivers, mounts the host's
# root read-only, runs the scenario there with the host's programs and libraries, and reports
# its exit code on the serial console as the line the host waits for.
# The kernel command line passes: zell_scenario, zell_ampsim, zell_zellctl, zell_vendor.

/bin/busybox mkdir -p /proc /sys /dev /host /sbin /usr/bin /usr/sbin
/bin/busybox --install -s
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev
# The archive holds no device nodes, so init started without a console.
exec </dev/console >/dev/console 2>&1
# Each step says on the console that it has begun: a machine that hangs shows where.
echo "vmtest: guest init started"
# What udev would add on a full system; shells need /dev/fd for process substitution.
ln -s /proc/self/fd /dev/fd

result() {
    echo "VMTEST RESULT rc=$1"
    sync
    poweroff -f
}

# The host's probe of its accelerator only asks whether the machine gets this far.
# shellcheck disable=SC2154 # the kernel sets it from its command line
[ -n "${zell_probe:-}" ] && poweroff -f

echo "vmtest: loading drivers: $(cat /modules/order)"

# In dependency order, as the host worked it out; this kernel has no modules.dep.
for module in $(cat /modules/order); do
    if ! insmod "/modules/$module.ko"; then
        echo "vmtest: cannot load $module"
        result 125
    fi
done

echo "vmtest: mounting the host's root"
# The host's files do not change while the machine runs: caching them makes every program
# after the first start several times faster.
if ! mount -t 9p -o trans=virtio,version=9p2000.L,ro,cache=loose,msize=262144 hostroot /host; then
    echo "vmtest: cannot mount the host's root"
    result 125
fi
for fs in proc sys dev; do
    mount --bind "/$fs" "/host/$fs"
done
# The host's root is read-only: what the scenario writes goes to /run.
mount -t tmpfs -o mode=0755 tmpfs /host/run

echo "vmtest: starting the scenario"
# shellcheck disable=SC2154 # the kernel sets these from its command line
chroot /host /bin/bash "$zell_scenario" "$zell_ampsim" "$zell_zellctl" /run/zell-vmtest \
    "$zell_vendor"
result $?
