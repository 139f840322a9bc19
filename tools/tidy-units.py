#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Which of the project's translation units clang-tidy must look at, and what they are compared
with. The base is the commit the work started from:

  1. ZELL_TIDY_BASE, when set (CI may pass the last commit it landed);
  2. else the merge base of HEAD with origin/main (or main), when that is not HEAD itself;
  3. else the first parent of HEAD: on the main branch, the work is its newest commit;
     in a shallow clone, fetched from its origin first;
  4. else none (a shallow clone whose origin is gone, a first commit, no git): the whole tree.

A unit is checked when its source differs from the base (committed, staged, unstaged or
untracked), when it includes a header that does (the build's dependency records say which),
or when its compile command is not the one recorded by the last clean run in this build tree
(tools/tidy-units.py record). Without such a record, a changed CMakeLists.txt marks the units
of its folder, and a change to the top-level build files marks them all. A changed .clang-tidy
means every unit.

    tidy-units.py plan BUILD_TREE SOURCE_TREE    the units, as one regular expression for
                                                 run-clang-tidy; nothing when there are none
    tidy-units.py record BUILD_TREE SOURCE_TREE  after a clean run: keep the compile commands

What the plan compares with goes to standard error, one line.
"""
import json
import os
import re
import subprocess
import sys

OWN_FOLDERS = ("src", "tools", "tests", "bench", "fuzz", "res")
# The commands as they were at the last clean run; in the build tree, never in the sources.
RECORD_NAME = "clang-tidy-checked-commands.json"
TOP_LEVEL_BUILD_FILES = re.compile(r"^(CMakeLists\.txt|CMakePresets\.json|cmake/.*)$")


def git(source_tree, *args):
    """The lines git prints, or None when it fails (no repository, unknown commit)."""
    try:
        done = subprocess.run(["git", "-C", source_tree, *args], capture_output=True,
                              text=True, check=False)
    except FileNotFoundError:
        return None
    return done.stdout.splitlines() if done.returncode == 0 else None


def commit_of(source_tree, name):
    found = git(source_tree, "rev-parse", "--verify", "--quiet", name + "^{commit}")
    return found[0] if found else None


def find_base(source_tree):
    """(commit, how it was found), or (None, why) when the whole tree must be checked."""
    head = commit_of(source_tree, "HEAD")
    if head is None:
        return None, "no commit to compare with"
    wanted = os.environ.get("ZELL_TIDY_BASE", "")
    if wanted:
        base = commit_of(source_tree, wanted)
        if base is not None:
            return base, "ZELL_TIDY_BASE"
        return None, f"ZELL_TIDY_BASE={wanted} is not in this clone"
    for main in ("origin/main", "main"):
        if commit_of(source_tree, main) is None:
            continue
        merge_base = git(source_tree, "merge-base", "HEAD", main)
        if merge_base and merge_base[0] != head:
            return merge_base[0], f"the merge base with {main}"
        break
    parent = commit_of(source_tree, "HEAD^1") or parent_fetched(source_tree)
    if parent is not None:
        return parent, "the parent of HEAD"
    return None, "HEAD has no parent in this clone"


def parent_fetched(source_tree):
    """A shallow clone (CI may make one) lacks HEAD's parent: fetched from the clone's own
    origin, the gate checks the newest commit's work instead of the whole tree, which takes
    longer than a CI run may. None when the clone is not shallow or the fetch fails."""
    if git(source_tree, "rev-parse", "--is-shallow-repository") != ["true"]:
        return None
    try:
        fetched = subprocess.run(["git", "-C", source_tree, "fetch", "--quiet", "--deepen=1"],
                                 capture_output=True, check=False, timeout=120)
    except (OSError, subprocess.TimeoutExpired):
        return None
    return commit_of(source_tree, "HEAD^1") if fetched.returncode == 0 else None


def changed_files(source_tree, base):
    """Paths relative to the source tree that differ from the base, untracked files included."""
    names = git(source_tree, "diff", "--name-only", "--no-renames", base, "--") or []
    names += git(source_tree, "ls-files", "--others", "--exclude-standard") or []
    return set(names)


def dependencies(build_tree):
    """For each object the build made: its source file followed by every header it read."""
    try:
        text = subprocess.run(["ninja", "-C", build_tree, "-t", "deps"], check=True,
                              capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return []
    units = []
    for block in text.split("\n\n"):
        lines = [line.strip() for line in block.splitlines()[1:] if line.strip()]
        if lines:
            units.append([os.path.realpath(os.path.join(build_tree, path)) for path in lines])
    return units


def compile_commands(build_tree, source_tree):
    """{source path: command} for the project's own units (moc and resource code is Qt's)."""
    own = re.compile(re.escape(source_tree) + "/(" + "|".join(OWN_FOLDERS) + ")/")
    with open(os.path.join(build_tree, "compile_commands.json"), encoding="utf-8") as database:
        entries = json.load(database)
    commands = {}
    for entry in entries:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if own.match(path):
            commands[path] = entry.get("command") or " ".join(entry.get("arguments", []))
    return commands


def recorded_commands(build_tree):
    try:
        with open(os.path.join(build_tree, RECORD_NAME), encoding="utf-8") as record:
            return json.load(record)
    except (OSError, ValueError):
        return None


def units_of_changed_build_files(changed, source_tree, commands):
    """Without a record of the commands: the units whose flags a changed build file may set."""
    if any(TOP_LEVEL_BUILD_FILES.match(name) for name in changed):
        return set(commands)
    folders = [os.path.join(source_tree, os.path.dirname(name)) + "/" for name in changed
               if os.path.basename(name) == "CMakeLists.txt"]
    return {unit for unit in commands if any(unit.startswith(folder) for folder in folders)}


def plan(build_tree, source_tree):
    """(units to check, whether that is every unit); reports what it compared with."""
    commands = compile_commands(build_tree, source_tree)
    base, how = find_base(source_tree)
    if base is None:
        print(f"zell: clang-tidy over every translation unit: {how}", file=sys.stderr)
        return set(commands), True
    changed = changed_files(source_tree, base)
    if any(os.path.basename(name) == ".clang-tidy" for name in changed):
        print(f"zell: clang-tidy over every translation unit: the checks changed since "
              f"{base[:12]} ({how})", file=sys.stderr)
        return set(commands), True
    changed_paths = {os.path.realpath(os.path.join(source_tree, name)) for name in changed}
    units = {unit for unit in commands if unit in changed_paths}
    units |= {deps[0] for deps in dependencies(build_tree)
              if deps[0] in commands and any(path in changed_paths for path in deps[1:])}
    record = recorded_commands(build_tree)
    if record is None:
        units |= units_of_changed_build_files(changed, source_tree, commands)
    else:
        units |= {unit for unit, command in commands.items() if record.get(unit) != command}
    print(f"zell: clang-tidy over the {len(units)} of {len(commands)} translation units that "
          f"differ from {base[:12]} ({how})", file=sys.stderr)
    return units, units == set(commands)


def record(build_tree, source_tree):
    commands = compile_commands(build_tree, os.path.realpath(source_tree))
    path = os.path.join(build_tree, RECORD_NAME)
    with open(path + ".new", "w", encoding="utf-8") as out:
        json.dump(commands, out, indent=0, sort_keys=True)
    os.replace(path + ".new", path)


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "plan":
        source_tree = os.path.realpath(sys.argv[3])
        units, everything = plan(sys.argv[2], source_tree)
        if everything:
            print("^" + re.escape(source_tree) + "/(" + "|".join(OWN_FOLDERS) + ")/")
        elif units:
            print("^(" + "|".join(re.escape(unit) for unit in sorted(units)) + ")$")
        return 0
    if len(sys.argv) == 4 and sys.argv[1] == "record":
        record(sys.argv[2], sys.argv[3])
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
