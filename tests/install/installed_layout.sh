# SPDX-License-Identifier: GPL-3.0-or-later
# What an installation of ZellConfig holds under its prefix, and the checks of each installed
# file. Sourced by the staged-install test and the Debian package test.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# One row per installed file: the path under the prefix, then its mode. The man pages of
# zellctl and zell-ampsim exist only when the build found help2man; they are passed in.
LAYOUT=(
    "bin/zellconfig 755"
    "bin/zellctl 755"
    "bin/zell-ampsim 755"
    "lib/udev/rules.d/70-zell-amplifier.rules 644"
    "share/applications/zellconfig.desktop 644"
    "share/doc/zellconfig/copyright 644"
    "share/icons/hicolor/16x16/apps/zellconfig.png 644"
    "share/icons/hicolor/32x32/apps/zellconfig.png 644"
    "share/icons/hicolor/48x48/apps/zellconfig.png 644"
    "share/icons/hicolor/64x64/apps/zellconfig.png 644"
    "share/icons/hicolor/128x128/apps/zellconfig.png 644"
    "share/icons/hicolor/256x256/apps/zellconfig.png 644"
    "share/man/man1/zellconfig.1.gz 644"
    "share/mime/packages/zellconfig.xml 644"
)

# Every "path mode" row expected, sorted; arguments are further man page names.
layout_rows() {
    {
        printf '%s\n' "${LAYOUT[@]}"
        for page in "$@"; do
            [ "$page" = zellconfig.1.gz ] || echo "share/man/man1/$page 644"
        done
    } | sort
}

# The installed tree under ROOT, as "path mode" rows (files of any kind, not directories).
installed_rows() {
    (cd "$1" && find . ! -type d -printf '%P %m\n' | sort)
}

# The rule is the one the build generated; it matches the amplifier's hidraw node by vendor
# and grants access through the seat (uaccess) and to the access group, never to others.
check_udev_rule() {
    local rule=$1 generated=$2 vendor
    vendor=$(printf '%04X' "$(($3))")
    cmp -s "$rule" "$generated" || fail "$rule differs from the generated $generated"
    local lines
    lines=$(grep -v -e '^#' -e '^[[:space:]]*$' "$rule")
    [ "$(wc -l <<<"$lines")" -eq 1 ] || fail "the udev rule has more than one rule line"
    for part in 'SUBSYSTEM=="hidraw"' "KERNELS==\"*:$vendor:10C[12].*\"" 'TAG+="uaccess"' \
        'GROUP="zellamp"' 'MODE="0660"'; do
        grep -qF -- "$part" <<<"$lines" || fail "the udev rule lacks $part: $lines"
    done
    grep -q OWNER <<<"$lines" && fail "the udev rule sets OWNER: $lines"
    return 0
}

# The desktop entry starts the installed program with the installed icon.
check_desktop_file() {
    local file=$1 root=$2
    local entries=(
        "Type=Application"
        "Name=ZellConfig"
        "GenericName=Amplifier Configuration"
        "Exec=zellconfig %f"
        "MimeType=application/x-zell-ampcfg;"
        "Icon=zellconfig"
        "Terminal=false"
        "Categories=AudioVideo;Audio;HardwareSettings;Settings;"
    )
    for entry in "${entries[@]}"; do
        grep -qxF -- "$entry" "$file" || fail "$file lacks $entry"
    done
    grep -q '^Comment=.' "$file" || fail "$file has no Comment"
    [ -x "$root/bin/zellconfig" ] || fail "Exec=zellconfig is not an installed program"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$file" || fail "desktop-file-validate rejects $file"
    else
        echo "note: desktop-file-validate not found (desktop-file-utils); entry checked by keys only"
    fi
}

# The file type the desktop entry opens: a .ampcfg file is of that type once the MIME database
# is built from the installed package file.
check_mime_type() {
    local file=$1
    if ! command -v update-mime-database >/dev/null; then
        echo "note: update-mime-database not found (shared-mime-info); $file checked as XML only"
        grep -q 'type="application/x-zell-ampcfg"' "$file" || fail "$file lacks the type"
        return
    fi
    local database
    database=$(mktemp -d)
    mkdir "$database/packages"
    cp "$file" "$database/packages/"
    update-mime-database "$database" >/dev/null 2>&1 || {
        rm -rf "$database"
        fail "update-mime-database rejects $file"
    }
    grep -qxF 'application/x-zell-ampcfg:*.ampcfg' <(cut -d: -f2- "$database/globs2") || {
        rm -rf "$database"
        fail "$file does not give *.ampcfg the type application/x-zell-ampcfg"
    }
    rm -rf "$database"
}

# A PNG whose header says SIZE x SIZE pixels.
check_icon() {
    local file=$1 size=$2 header
    header=$(od -An -tx1 -N24 "$file" | tr -d ' \n')
    [ "${header:0:16}" = 89504e470d0a1a0a ] || fail "$file is not a PNG"
    local width=$((16#${header:32:8})) height=$((16#${header:40:8}))
    [ "$width" -eq "$size" ] && [ "$height" -eq "$size" ] ||
        fail "$file is ${width}x$height, installed as ${size}x$size"
}

# A gzipped man page of section 1 for PROGRAM whose NAME line describes it.
check_man_page() {
    local file=$1 program=$2 text upper
    gzip -t "$file" 2>/dev/null || fail "$file is not gzip data"
    text=$(gzip -dc "$file")
    upper=$(tr '[:lower:]' '[:upper:]' <<<"$program")
    grep -Eq "^\.TH \"?$upper\"? \"?1\"?" <<<"$text" || fail "$file has no .TH $upper 1 header"
    grep -Eq "^$program \\\\- .+" <<<"$text" || fail "$file has no NAME line for $program"
}

# Everything above for a tree installed under ROOT.
check_installed_tree() {
    local root=$1 generated_rule=$2 vendor=$3
    shift 3
    diff <(layout_rows "$@") <(installed_rows "$root") >&2 ||
        fail "installed files differ from the expected layout (< expected, > installed)"
    local writable
    writable=$(find "$root" -perm /022)
    [ -z "$writable" ] || fail "group- or world-writable: $writable"
    check_udev_rule "$root/lib/udev/rules.d/70-zell-amplifier.rules" "$generated_rule" "$vendor"
    check_desktop_file "$root/share/applications/zellconfig.desktop" "$root"
    check_mime_type "$root/share/mime/packages/zellconfig.xml"
    for icon in "$root"/share/icons/hicolor/*/apps/zellconfig.png; do
        local size=${icon%/apps/*}
        size=${size##*/}
        check_icon "$icon" "${size%x*}"
    done
    for page in "$root"/share/man/man1/*.1.gz; do
        local name=${page##*/}
        check_man_page "$page" "${name%.1.gz}"
    done
}
