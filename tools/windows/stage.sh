#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Gathers what the installer ships into a staging folder: the programs of a Windows build tree
# and, with the window, the Qt libraries it loads, the Windows platform plugin, Qt's
# German catalogue and mingw's runtime libraries beside them.
# Usage: stage.sh <build tree> <staging folder> [<Qt prefix>]
set -euo pipefail
tree="$1"
stage="$2"
qt="${3:-}"
rm -rf "$stage"
cmake --install "$tree" --prefix "$stage" >/dev/null
# Qt goes along only with a program that loads it: zellctl loads Qt Core, the window Qt Gui and
# Widgets and the Windows platform plugin too.
if [ -n "$qt" ] && [ -d "$qt/bin" ] && [ -f "$stage/zellctl.exe" ]; then
    cp "$qt/bin/Qt6Core.dll" "$stage/"
    for runtime in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
        found="$(x86_64-w64-mingw32-g++-posix -print-file-name="$runtime")"
        [ -f "$found" ] || found="/usr/x86_64-w64-mingw32/lib/$runtime"
        cp "$found" "$stage/"
    done
fi
if [ -n "$qt" ] && [ -d "$qt/bin" ] && [ -f "$stage/zellconfig.exe" ]; then
    for lib in Qt6Gui Qt6Widgets; do
        cp "$qt/bin/$lib.dll" "$stage/"
    done
    mkdir -p "$stage/platforms" "$stage/translations"
    cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
    # The native look, where this Qt built its style plugin; without it Qt's own style is used.
    if [ -f "$qt/plugins/styles/qwindowsvistastyle.dll" ]; then
        mkdir -p "$stage/styles"
        cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
    fi
    # Qt takes its catalogues and plugins from beside the programs, not from where it was built.
    printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' \
        >"$stage/qt.conf"
    # Qt's own German texts (standard buttons, file dialogs), from the Debian package of Qt's
    # catalogues: the same texts the Linux build shows.
    cp /usr/share/qt6/translations/qtbase_de.qm "$stage/translations/"
fi
