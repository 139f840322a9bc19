#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The folders of src/ui in layers: a lower folder includes nothing from a higher one, so that
the controls, the accessibility and the help line know no window, and the secondary dialogs
know no main window; what they need of a window, the window hands them when it creates them.

    ui-layers.py [SOURCE_TREE]    lists every include that breaks a rule; exits 1 if any does

SOURCE_TREE defaults to the project this script is in.
"""
import os
import re
import sys

# A folder of src/ui, and the folders of src/ui its headers and sources may not include from.
FORBIDDEN = {
    "controls": ("main", "dialogs", "files"),
    "access": ("main", "dialogs", "files"),
    "help": ("main", "dialogs", "files"),
    "dialogs": ("main",),
}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp")


def ui_folder_of(path, ui_root):
    """The folder of src/ui that `path` lies in, or None outside src/ui's folders."""
    relative = os.path.relpath(os.path.normpath(path), ui_root)
    parts = relative.split(os.sep)
    return parts[0] if len(parts) > 1 and parts[0] != ".." else None


def included_path(name, including_file, source_tree):
    """Where an include names: relative to the including file when it is there, else under src/
    (the include path the build gives), as the compiler looks."""
    beside = os.path.join(os.path.dirname(including_file), name)
    if os.path.exists(beside):
        return beside
    return os.path.join(source_tree, "src", name)


def breaches(source_tree):
    """(file, line number, include, its folder, folder it reaches) for every include that breaks
    a rule."""
    ui_root = os.path.join(source_tree, "src", "ui")
    found = []
    for folder, forbidden in sorted(FORBIDDEN.items()):
        for directory, _, files in sorted(os.walk(os.path.join(ui_root, folder))):
            for name in sorted(files):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = ui_folder_of(included_path(match.group(1), path, source_tree),
                                              ui_root)
                        if target in forbidden:
                            found.append((os.path.relpath(path, source_tree), number,
                                          match.group(1), folder, target))
    return found


def main(argv):
    source_tree = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    source_tree = os.path.abspath(source_tree)
    if not os.path.isdir(os.path.join(source_tree, "src", "ui")):
        print(f"ui-layers: {source_tree} has no src/ui", file=sys.stderr)
        return 2
    found = breaches(source_tree)
    for path, number, include, folder, target in found:
        print(f"{path}:{number}: includes \"{include}\": src/ui/{folder} may not include from "
              f"src/ui/{target}")
    if found:
        return 1
    print("ui-layers: no folder of src/ui includes from a folder above it")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
