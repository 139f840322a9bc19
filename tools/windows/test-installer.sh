#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Windows installer silently under Wine, in a fresh Wine prefix, runs the installed
# programs, uninstalls, and checks that nothing of the tool is left: no file in the prefix that
# was not there before (the system's own logs and temporary files aside), no registry key.
# Usage: test-installer.sh <installer.exe>
set -euo pipefail
installer="$(realpath "$1")"
work="$(mktemp -d "${TMPDIR:-/tmp}/zell-installer-test.XXXXXX")"
trap 'WINEPREFIX="$work/prefix" timeout 20 /usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" WINEDEBUG=-all
wine=/usr/lib/wine/wine64
fail() { echo "installer test: $*" >&2; exit 1; }
# Every Wine call has a deadline, so that a hung one fails the test instead of hanging CI.
run_wine() { timeout 120 "$wine" "$@"; }
wait_wine() { timeout 120 /usr/lib/wine/wineserver -w; }

# The prefix's files, without what Windows itself writes while programs run.
files() {
    (cd "$WINEPREFIX/drive_c" && find . -path ./windows/temp -prune -o -path ./users -prune \
        -o -path ./windows/logs -prune -o -print | sort)
}

run_wine wineboot --init >/dev/null 2>&1
wait_wine
files >"$work/before"

run_wine "$installer" /S
wait_wine
folder="$WINEPREFIX/drive_c/Program Files/ZellConfig"
[ -f "$folder/uninstall.exe" ] || fail "nothing installed in $folder"
run_wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ZellConfig' \
    >/dev/null 2>&1 || fail "no uninstall entry"

# The installed programs run from the installed folder.
if [ -f "$folder/zellctl.exe" ]; then
    run_wine "$folder/zellctl.exe" --help | grep -q zellctl || fail "zellctl.exe --help"
    run_wine "$folder/zellctl.exe" list >/dev/null || fail "zellctl.exe list"
fi
run_wine "$folder/zell-ampsim.exe" --help | grep -qi usage || fail "zell-ampsim.exe --help"
if [ -f "$folder/zellconfig.exe" ]; then
    run_wine reg query 'HKLM\Software\Classes\.ampcfg' >/dev/null 2>&1 || fail "no .ampcfg association"
    run_wine reg query 'HKLM\Software\Classes\.amfcfg' >/dev/null 2>&1 || fail "no .amfcfg association"
    for shipped in Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll translations/qtbase_de.qm \
        qt.conf; do
        [ -f "$folder/$shipped" ] || fail "the window's $shipped is not installed"
    done
    [ ! -e "$folder/zellconfig-factory.exe" ] || fail "the factory window was installed"
fi

run_wine "$folder/uninstall.exe" /S
wait_wine
# The uninstaller runs from a copy of itself and returns at once; give it its few seconds.
for _ in $(seq 50); do
    [ -e "$folder" ] || break
    sleep 0.2
done
[ ! -e "$folder" ] || fail "the installed folder is still there"
for key in 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ZellConfig' \
    'HKLM\Software\ZellConfig' 'HKLM\Software\Classes\.ampcfg' 'HKLM\Software\Classes\.amfcfg'; do
    if run_wine reg query "$key" >/dev/null 2>&1; then fail "registry key left: $key"; fi
done
files >"$work/after"
if ! diff -u "$work/before" "$work/after" >"$work/diff"; then
    cat "$work/diff" >&2
    fail "files left behind"
fi
echo "installer test: installed, ran, uninstalled, nothing left"
