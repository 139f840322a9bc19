#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The translation units clang-tidy must look at again since the last commit on which it found
nothing over the whole tree: those whose source changed, and those that include a changed
header (as the build's own dependency records tell it). Prints one regular expression for
run-clang-tidy, matching exactly those files, or nothing when none changed; prints ALL when
the checks themselves changed (any .clang-tidy, the root's or a folder's).

    tidy-units.py BUILD_TREE SOURCE_TREE CLEAN_COMMIT
"""
import json
import os
import re
import subprocess
import sys


def changed_files(source_tree, clean_commit):
    """Files that differ from the clean commit: committed, staged, unstaged and untracked."""
    def git(*args):
        return subprocess.run(["git", "-C", source_tree, *args], check=True,
                              capture_output=True, text=True).stdout.splitlines()
    names = git("diff", "--name-only", clean_commit, "--") + \
        git("ls-files", "--others", "--exclude-standard")
    return {os.path.realpath(os.path.join(source_tree, name)) for name in names}


def dependencies(build_tree):
    """For each object the build made: its source file and every header it read."""
    text = subprocess.run(["ninja", "-C", build_tree, "-t", "deps"], check=True,
                          capture_output=True, text=True).stdout
    units = []
    for block in text.split("\n\n"):
        lines = [line.strip() for line in block.splitlines()[1:] if line.strip()]
        if lines:
            units.append([os.path.realpath(os.path.join(build_tree, path)) for path in lines])
    return units


def main():
    build_tree, source_tree, clean_commit = sys.argv[1:4]
    source_tree = os.path.realpath(source_tree)
    changed = changed_files(source_tree, clean_commit)
    if any(os.path.basename(path) == ".clang-tidy" for path in changed):
        print("ALL")
        return
    with open(os.path.join(build_tree, "compile_commands.json"), encoding="utf-8") as database:
        checked = {os.path.realpath(os.path.join(entry["directory"], entry["file"]))
                   for entry in json.load(database)}
    # The project's own files only: moc and resource code is Qt's, even where it includes ours.
    own = re.compile(re.escape(source_tree) + "/(src|tools|tests|bench|fuzz|res)/")
    units = sorted({deps[0] for deps in dependencies(build_tree)
                    if deps[0] in checked and own.match(deps[0])
                    and any(path in changed for path in deps)})
    if units:
        print("^(" + "|".join(re.escape(unit) for unit in units) + ")$")


if __name__ == "__main__":
    main()
