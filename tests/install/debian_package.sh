#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package built from the suite's own build tree: its control fields and dependencies,
# its file list (owned by root, nothing writable by others, nothing outside /usr), its
# maintainer scripts and the content of every file. Skipped when the Debian packaging tools are
# missing. usage: debian_package.sh BUILD_DIR VENDOR_ID VERSION [MAN_PAGE...]
# (CPACK names cpack, if not on PATH)
set -euo pipefail
build=$1 vendor=$2 version=$3
shift 3
man_pages=("$@")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=installed_layout.sh
source "$here/installed_layout.sh"
umask 022

for tool in dpkg-deb dpkg-shlibdeps dpkg file; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool not found; the package needs dpkg-dev and file (apt-get install dpkg-dev file)"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && "${CPACK:-cpack}" -G DEB --config CPackConfig.cmake -B "$work/out") \
    >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
arch=$(dpkg --print-architecture)
deb="$work/out/zellconfig_${version}-1_${arch}.deb"
[ -f "$deb" ] || fail "no $deb; cpack made: $(ls "$work/out")"

# Control fields: one row per field and the value it must have (a * ends a prefix).
field_rows=(
    "Package zellconfig"
    "Version ${version}-1"
    "Architecture $arch"
    "Section sound"
    "Priority optional"
    "Maintainer *<*@*>"
    "Homepage http*"
    "Description configuration tool for the Zell audio control module*"
)
for row in "${field_rows[@]}"; do
    name=${row%% *} pattern=${row#* }
    value=$(dpkg-deb -f "$deb" "$name")
    # shellcheck disable=SC2053  # the row's value is a glob on purpose
    [[ $value == $pattern ]] || fail "$name is '$value', expected $pattern"
done

# Depends: what the programs link, found by dpkg-shlibdeps, plus the Qt platform plugins.
depends=$(dpkg-deb -f "$deb" Depends)
depended=$(sed -e 's/ ([^)]*)//g' -e 's/, /\n/g' <<<"$depends")
for package in libc6 libstdc++6 libudev1 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
    grep -qxF "$package" <<<"$depended" || fail "Depends lacks $package: $depends"
done

# Every entry belongs to root, nothing is writable by group or others, all of it under /usr.
dpkg-deb -c "$deb" >"$work/contents"
awk '$2 != "root/root" { print }' "$work/contents" | grep . >&2 && fail "entries not owned by root"
awk 'substr($1, 6, 1) == "w" || substr($1, 9, 1) == "w" { print }' "$work/contents" | grep . >&2 &&
    fail "writable by group or others"
awk '$6 !~ /^\.\/(usr\/.*)?$/ { print }' "$work/contents" | grep . >&2 && fail "entries outside /usr"

# Maintainer scripts: present and executable (their behaviour has a test of its own).
dpkg-deb -e "$deb" "$work/control"
for script in postinst postrm; do
    [ -x "$work/control/$script" ] || fail "$script missing or not executable"
done

# The files themselves, as installed under /usr, with stripped programs that still run, and
# the package's own changelog beside the copyright file.
LAYOUT+=("share/doc/zellconfig/changelog.Debian.gz 644")
dpkg-deb -x "$deb" "$work/root"
changelog=$(gzip -dc "$work/root/usr/share/doc/zellconfig/changelog.Debian.gz" | head -n1)
[ "$changelog" = "zellconfig (${version}-1) unstable; urgency=medium" ] ||
    fail "changelog starts with: $changelog"
check_installed_tree "$work/root/usr" "$build/res/70-zell-amplifier.rules" "$vendor" "${man_pages[@]}"
for program in zellconfig zellctl zell-ampsim; do
    file -b "$work/root/usr/bin/$program" | grep -q ', stripped' || fail "$program is not stripped"
done
"$work/root/usr/bin/zellctl" --help >/dev/null || fail "the packaged zellctl does not run"
# The translations are compiled into the programs; Qt's own come from the recommended package.
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -qw qt6-translations-l10n <<<"$recommends" || fail "Recommends lacks qt6-translations-l10n: $recommends"
german=$(env -u LC_ALL -u LC_MESSAGES LANGUAGE=de LANG=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen \
    "$work/root/usr/bin/zellconfig" --help 2>/dev/null) || fail "the packaged zellconfig --help failed"
grep -q "Konfiguriert den Verstärker" <<<"$german" || fail "the packaged zellconfig speaks no German: $german"
echo "PASS: $deb"
echo "Depends: $depends"
