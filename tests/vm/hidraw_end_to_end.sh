#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs scenario.sh (zellctl against zell-ampsim --uhid through hidraw) under a real kernel:
#  - this machine's, when it has a usable /dev/uhid;
#  - otherwise Debian's kernel in a small qemu machine that shares this machine's root
#    read-only, so the build tree's programs run there with this machine's libraries;
#  - otherwise nothing: the test says why and exits 77, which CTest reports as skipped.
# The kernel comes from Debian's current linux-image-amd64 (apt-get download, once) and is kept
# with its few modules in the cache folder; later runs need no network.
# usage: hidraw_end_to_end.sh --ampsim PATH --zellctl PATH --cache DIR --vendor ID
set -uo pipefail

readonly SKIP=77
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The whole test's limit, twice the slowest run measured: on 2 cores with both kept busy by
# CPU hogs and by other builds (load average 18-22), emulated (TCG) after a failed KVM probe,
# the test took 167 s with the kernel's first download and 182 s without; with other builds but
# no hogs (load average 14), 65 s. Of those 182 s the scenario itself took 70.
limit=${ZELL_VMTEST_TIME_LIMIT:-360}
# How long a boot under KVM may take to reach the guest's init before KVM counts as unusable.
# Emulated, the same boot took 15-25 s at load average 14-16; where KVM runs the guest it takes
# a small part of that. Where it does not, no boot reached the init in 60 s.
kvm_probe_limit=${ZELL_VMTEST_KVM_PROBE_LIMIT:-10}
# What the guest loads, by file name; dependencies are added from the modules themselves.
readonly GUEST_MODULES=(hid hid-generic uhid virtio_pci 9pnet_virtio 9p)
readonly MODULE_DIRS=(drivers/hid drivers/virtio fs/9p fs/netfs fs/fscache net/9p)

ampsim='' zellctl='' cache='' vendor=''
while [ $# -gt 0 ]; do
    case $1 in
        --ampsim) ampsim=$2 ;;
        --zellctl) zellctl=$2 ;;
        --cache) cache=$2 ;;
        --vendor) vendor=$2 ;;
        *) echo "hidraw_end_to_end.sh: unknown argument $1" >&2; exit 2 ;;
    esac
    shift 2
done
if [ -z "$ampsim" ] || [ -z "$zellctl" ] || [ -z "$cache" ] || [ -z "$vendor" ]; then
    echo "usage: hidraw_end_to_end.sh --ampsim PATH --zellctl PATH --cache DIR --vendor ID" >&2
    exit 2
fi

say() { echo "vmtest: $*"; }
skip() { say "SKIPPED: $*"; exit $SKIP; }
die() { say "FAILED: $*"; exit 1; }
# Seconds left of the time limit, at least 1 (a timeout of 0 would mean none).
left() {
    local seconds=$((limit - SECONDS))
    echo $((seconds > 0 ? seconds : 1))
}

# The machine runs the programs from this machine's root, so they are named by absolute paths.
for program in ampsim zellctl; do
    [ -x "${!program}" ] || die "${!program} is not built"
    printf -v "$program" '%s' "$(realpath "${!program}")"
done

work=$(mktemp -d -t zell-vmtest.XXXXXX) || die "cannot make a temporary folder"
trap 'rm -rf "$work"' EXIT

uhid_usable() { [ -c /dev/uhid ] && (exec 3<>/dev/uhid) 2>/dev/null; }

run_on_host() {
    say "running under this machine's kernel ($(uname -r)): /dev/uhid is usable"
    timeout -k 5 "$(left)" bash "$here/scenario.sh" "$ampsim" "$zellctl" "$work/run" "$vendor"
    local rc=$?
    [ $rc -eq 124 ] && die "timed out after ${limit} s"
    [ $rc -eq 0 ] || die "$rc checks failed"
    say "passed in ${SECONDS} s"
    exit 0
}

check_vm_tools() {
    [ "$(uname -m)" = x86_64 ] || skip "no usable /dev/uhid, and the test machine is x86-64 only"
    command -v qemu-system-x86_64 >/dev/null ||
        skip "no usable /dev/uhid and no qemu-system-x86_64 (apt-get install qemu-system-x86)"
    busybox=$(command -v busybox) ||
        skip "no usable /dev/uhid and no busybox (apt-get install busybox-static)"
    [[ "$(ldd "$busybox" 2>&1)" == *"not a dynamic executable"* ]] ||
        skip "$busybox is not statically linked (apt-get install busybox-static)"
    for tool in apt-get apt-cache dpkg-deb xz flock; do
        command -v $tool >/dev/null || skip "no usable /dev/uhid and no $tool to fetch a kernel"
    done
}

# The .ko file of module `name` under `root` (module names treat - and _ alike).
module_file() {
    find "$1" -name "$2.ko" -o -name "${2//-/_}.ko" -o -name "${2//_/-}.ko" | head -n1
}

module_depends() {
    tr '\0' '\n' <"$1" | sed -n 's/^depends=//p' | head -n1 | tr ',' ' '
}

# Appends `name` and, before it, everything it depends on to $order; copies the files.
add_module() {
    local root=$1 name=$2 file dep
    [[ " $order " == *" $name "* ]] && return 0
    file=$(module_file "$root" "$name")
    if [ -z "$file" ]; then
        missing+=" $name"
        return 0
    fi
    for dep in $(module_depends "$file"); do
        add_module "$root" "$dep"
    done
    cp "$file" "$kernel_tmp/modules/$name.ko"
    order+=" $name"
}

resolve_modules() {
    local root=$1 name
    order='' missing=''
    for name in "${GUEST_MODULES[@]}"; do
        add_module "$root" "$name"
    done
}

# Unpacks the kernel and the guest's modules from package file $1 into $kernel_tmp.
unpack_kernel() {
    local deb=$1 tree=$work/package offset patterns=(./boot/vmlinuz-*)
    mkdir -p "$tree" "$kernel_tmp/modules"
    for dir in "${MODULE_DIRS[@]}"; do
        patterns+=("./lib/modules/*/kernel/$dir/*")
    done
    # tar complains about a folder this kernel does not have; the kernel image must be there.
    dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$tree" --wildcards "${patterns[@]}" 2>/dev/null
    ls "$tree"/boot/vmlinuz-* >/dev/null 2>&1 || die "no kernel image in $deb"
    resolve_modules "$tree"
    if [ -n "$missing" ]; then
        # A dependency outside the usual folders: one more pass for exactly those files.
        patterns=()
        for name in $missing; do
            patterns+=("*/$name.ko" "*/${name//-/_}.ko" "*/${name//_/-}.ko")
        done
        dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$tree" --wildcards "${patterns[@]}" 2>/dev/null
        resolve_modules "$tree"
    fi
    # Whatever is still missing is built into this kernel; the guest reports it if not.
    echo "${order# }" >"$kernel_tmp/modules/order"
    # Booting the plain kernel image saves its decompression on every boot.
    local vmlinuz
    vmlinuz=$(find "$tree/boot" -name 'vmlinuz-*' | head -n1)
    offset=$(LC_ALL=C grep -obUaP '\xfd7zXZ\x00' "$vmlinuz" | head -n1 | cut -d: -f1)
    if [ -n "$offset" ] &&
        tail -c +$((offset + 1)) "$vmlinuz" | xz -dc --single-stream >"$kernel_tmp/vmlinux" 2>/dev/null; then
        :
    else
        cp "$vmlinuz" "$kernel_tmp/vmlinux"
    fi
    rm -rf "$tree"
}

# Sets $kernel to a folder with vmlinux and modules/: the cached one, or a new one from the
# current linux-image-amd64.
prepare_kernel() {
    mkdir -p "$cache" || die "cannot make $cache"
    exec 9>"$cache/lock"
    flock -w "$(left)" 9 || die "another run holds $cache/lock"
    kernel=$(find "$cache" -mindepth 2 -maxdepth 2 -path '*/linux-image-*/ready' | sort -V | tail -n1)
    kernel=${kernel%/ready}
    [ -n "$kernel" ] && return
    local package deb
    package=$(apt-cache depends linux-image-amd64 2>/dev/null |
        sed -n 's/^ *Depends: \(linux-image-[^ ]*\)$/\1/p' | head -n1)
    [ -n "$package" ] ||
        skip "no usable /dev/uhid, and apt knows no linux-image-amd64 to boot (apt-get update?)"
    say "fetching $package (once; kept in $cache)"
    mkdir -p "$work/download"
    if ! (cd "$work/download" && apt-get download "$package") >"$work/apt.log" 2>&1; then
        skip "no usable /dev/uhid, and $package cannot be downloaded: $(grep -m1 '^E:' "$work/apt.log")"
    fi
    deb=$(find "$work/download" -name '*.deb' | head -n1)
    kernel_tmp=$cache/$package.partial
    rm -rf "$kernel_tmp"
    unpack_kernel "$deb"
    rm -f "$deb"
    kernel=$cache/$package
    rm -rf "$kernel"
    mv "$kernel_tmp" "$kernel" && touch "$kernel/ready"
}

make_initramfs() {
    local root=$work/initramfs
    mkdir -p "$root/bin" "$root/modules"
    cp "$busybox" "$root/bin/busybox"
    cp "$here/guest_init.sh" "$root/init"
    chmod 755 "$root/init"
    cp "$kernel"/modules/* "$root/modules/"
    (cd "$root" && find . | "$busybox" cpio -o -H newc 2>/dev/null | gzip -1 >"$work/initramfs.gz") ||
        die "cannot pack the initramfs"
}

# Boots the test machine once under accelerator $1 (kvm or tcg) for at most $2 seconds, its
# serial console into file $3, with the kernel arguments $4 added. Gives qemu's exit code, 124
# when the time ran out.
boot() {
    local accel=$1 seconds=$2 console=$3 arguments=$4
    # No "quiet": a machine that hangs before its init shows on the console where.
    timeout -k 5 "$seconds" qemu-system-x86_64 -M pc -accel "$accel" -m 512 -smp 1 \
        -nodefaults -no-user-config -display none -no-reboot \
        -serial "file:$console" \
        -kernel "$kernel/vmlinux" -initrd "$work/initramfs.gz" \
        -append "console=ttyS0 panic=-1 $arguments" \
        -fsdev local,id=hostroot,path=/,security_model=none,readonly=on,multidevs=remap \
        -device virtio-9p-pci,fsdev=hostroot,mount_tag=hostroot \
        >>"$work/qemu.log" 2>&1
}

# Sets $accel. KVM only where it really runs a guest: a host whose nested virtualisation does
# not run one still lets qemu open /dev/kvm, and qemu then sits in the kernel until it is killed.
# So a first boot under KVM must reach the guest's init within $kvm_probe_limit seconds;
# otherwise, or without /dev/kvm, the machine is emulated (TCG).
choose_accelerator() {
    accel=tcg
    if [ ! -r /dev/kvm ] || [ ! -w /dev/kvm ]; then
        say "no usable /dev/kvm: the machine is emulated (TCG)"
        return
    fi
    local began=${EPOCHREALTIME/./} ms
    boot kvm "$kvm_probe_limit" "$work/probe.log" "zell_probe=1"
    ms=$(((${EPOCHREALTIME/./} - began) / 1000))
    if grep -aq 'vmtest: guest init started' "$work/probe.log"; then
        accel=kvm
        say "KVM runs the guest (its init reached, machine off, in $ms ms)"
    else
        say "KVM did not bring the guest to its init within ${kvm_probe_limit} s: the machine is emulated (TCG)"
    fi
}

run_in_vm() {
    local started rc result
    say "no usable /dev/uhid here: running under $(basename "$kernel") in qemu"
    choose_accelerator
    started=$SECONDS
    boot "$accel" "$(left)" "$work/console.log" \
        "zell_scenario=\"$here/scenario.sh\" zell_ampsim=\"$ampsim\" zell_zellctl=\"$zellctl\" zell_vendor=$vendor"
    rc=$?
    tr -d '\r' <"$work/console.log" >"$work/console.txt" 2>/dev/null
    grep -a '^vmtest:' "$work/console.txt"
    say "the virtual machine ran $((SECONDS - started)) s ($accel)"
    result=$(grep -a -o 'VMTEST RESULT rc=[0-9]*' "$work/console.txt" | tail -n1)
    if [ -z "$result" ]; then
        tail -n 40 "$work/console.txt" "$work/qemu.log"
        [ $rc -eq 124 ] && die "timed out after ${limit} s"
        die "the virtual machine ended without a result (qemu exit $rc)"
    fi
    [ "$result" = "VMTEST RESULT rc=0" ] || die "${result#VMTEST RESULT }"
    say "passed in ${SECONDS} s"
    exit 0
}

uhid_usable && run_on_host
check_vm_tools
prepare_kernel
make_initramfs
run_in_vm
