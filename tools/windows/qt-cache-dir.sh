#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the folder of the cached Qt for Windows: one per Qt version and set of options, so that
# a change of either (or of the compiler) builds a new one and an old one is never used by mistake.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null | sed 's/[-+].*//')"
[ -n "$qt_version" ] || qt_version=6.4.2
compiler="$(x86_64-w64-mingw32-g++-posix -dumpfullversion 2>/dev/null || echo none)"
key="$( (cat "$here/qt-options.txt"; echo "$compiler") | sha256sum | cut -c1-12)"
echo "${XDG_CACHE_HOME:-$HOME/.cache}/zell-windows/qt-$qt_version-mingw-$key"
