#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ./zell windows: builds the tool for Windows on Debian and the installer, and prints the
# installer's path. Qt for Windows is built once per machine and cached (build-qt.sh); without
# it (ZELL_WINDOWS_QT=none) only the programs that need no Qt are built and shipped;
# ZELL_WINDOWS_QT=<folder> takes a Qt for Windows installed there instead of the cached one.
# Usage: build.sh [--test]   --test also runs the Windows tests under Wine and installs,
#                            runs and uninstalls the installer there.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
tree="$root/build/windows"

"$here/ensure-tools.sh"

qt=""
if [ -d "${ZELL_WINDOWS_QT:-}" ]; then
    qt="$(realpath "$ZELL_WINDOWS_QT")"  # a Qt for Windows installed elsewhere
elif [ "${ZELL_WINDOWS_QT:-}" != none ]; then
    echo "zell: Qt for Windows: $("$here/qt-cache-dir.sh") (built once, about 50 CPU-minutes)" >&2
    qt="$("$here/build-qt.sh" "$(nproc)" | tail -n1)"
fi

if [ ! -f "$tree/build.ninja" ]; then
    cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        ${qt:+-DCMAKE_PREFIX_PATH="$qt"} ${qt:+-DQT_HOST_PATH=/usr} \
        ${qt:+-DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake} >/dev/null
fi
cmake --build "$tree" >&2

testing=false
[ "${1:-}" = --test ] && testing=true
if $testing; then
    "$here/test.sh" "$tree" >&2
fi

version="$(sed -n 's/^project(ZellConfig VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
stage="$tree/stage"
"$here/stage.sh" "$tree" "$stage" "$qt"
installer="$tree/ZellConfig-$version-setup.exe"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$installer" \
    "$here/installer.nsi" >&2
if $testing; then
    "$here/test-installer.sh" "$installer" >&2
fi
echo "zell: built $installer" >&2
echo "$installer"
