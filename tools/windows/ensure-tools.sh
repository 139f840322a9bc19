#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the Windows build needs when it is missing: the mingw-w64 cross compiler (POSIX
# threads), Wine to run the tests, NSIS for the installer, dpkg-dev for Qt's source package.
set -euo pipefail
packages=(g++-mingw-w64-x86-64-posix wine64 nsis dpkg-dev googletest cmake ninja-build xvfb xauth)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
echo "zell: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
as_root apt-get update -qq </dev/null
as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null >/dev/null
