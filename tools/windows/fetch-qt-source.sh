#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Unpacks Debian's qt6-base source package into the given folder, adding a deb-src line for the
# configured suites first when apt has none.
set -euo pipefail
dest="$1"
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
if ! grep -rqs '^Types: deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    as_root tee /etc/apt/sources.list.d/zell-deb-src.sources >/dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $(. /etc/os-release && echo "$VERSION_CODENAME $VERSION_CODENAME-updates")
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    as_root apt-get update -qq </dev/null
fi
mkdir -p "$dest"
cd "$dest"
# Same version as the Linux build's Qt, so that both speak the same Qt.
version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
apt-get source -qq "qt6-base=$version" >/dev/null
