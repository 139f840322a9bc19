#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds qtbase for Windows from Debian's own source package (the version the Linux build uses)
# and installs it into the cache folder qt-cache-dir.sh names; does nothing when it is there.
# The build runs at the lowest priority: it is long (about 50 CPU-minutes) and the machine is
# shared. Usage: build-qt.sh [jobs]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs="${1:-2}"
prefix="$("$here/qt-cache-dir.sh")"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work="$prefix.work"
mkdir -p "$work"
# One build at a time per cache: a second caller waits for the first and then finds it done.
exec 9>"$prefix.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
cd "$work"
if ! ls -d qt6-base-*/ >/dev/null 2>&1; then
    "$here/fetch-qt-source.sh" "$work"
fi
src="$(ls -d "$work"/qt6-base-*/ | head -n1)"
src="${src%/}"

mapfile -t options < <(grep -v '^#' "$here/qt-options.txt" | sed '/^$/d')
started=$(date +%s)
# The build keeps the toolchain's path: a copy in the work folder lets a build that was stopped be
# resumed from another checkout, or after this one moved.
toolchain="$work/mingw-w64-x86_64.cmake"
cp "$here/../../cmake/mingw-w64-x86_64.cmake" "$toolchain"
if [ ! -f "$work/build/build.ninja" ]; then
    nice -n 19 cmake -S "$src" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "${options[@]}"
fi
nice -n 19 cmake --build "$work/build" -j "$jobs"
nice -n 19 cmake --install "$work/build" >/dev/null
echo "$(( $(date +%s) - started ))" >"$prefix/.build-seconds"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
