#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""tools/tidy-units.py: which units the clang-tidy gate checks, in small git repositories with
a build tree of three units (a.cpp, b.cpp including b.h, lib/c.cpp) whose dependency records
ninja keeps, as in the real build."""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                    "tidy-units.py")
UNITS = {"src/a.cpp": [], "src/b.cpp": ["src/b.h"], "src/lib/c.cpp": []}


def run(cwd, *args, env=None):
    return subprocess.run(args, cwd=cwd, check=True, capture_output=True, text=True,
                          env=env).stdout


def git(cwd, *args):
    return run(cwd, "git", "-c", "user.name=t", "-c", "user.email=t@t", *args)


def write(root, name, text):
    os.makedirs(os.path.dirname(os.path.join(root, name)), exist_ok=True)
    with open(os.path.join(root, name), "w", encoding="utf-8") as out:
        out.write(text)


class Project:
    """A source tree with its history, and a build tree beside it."""

    def __init__(self, root):
        self.source = os.path.join(root, "src-tree")
        self.build = os.path.join(root, "build")
        os.makedirs(self.source)
        os.makedirs(self.build)
        for name in ["src/a.cpp", "src/b.cpp", "src/b.h", "src/lib/c.cpp",
                     "src/lib/CMakeLists.txt", "CMakeLists.txt", ".clang-tidy"]:
            write(self.source, name, "// first\n")
        git(self.source, "init", "-q", "-b", "main")
        git(self.source, "add", ".")
        git(self.source, "commit", "-q", "-m", "first")
        self.write_build("-O1")

    def write_build(self, flags, flags_of_c=None):
        """The compile database and a ninja file whose depfiles name each unit's headers."""
        entries, rules = [], ["rule cc\n  command = printf '%s' \"$text\" > $out.d && touch $out\n"
                              "  depfile = $out.d\n  deps = gcc\n"]
        for index, (unit, headers) in enumerate(UNITS.items()):
            path = os.path.join(self.source, unit)
            unit_flags = flags_of_c if flags_of_c and unit.endswith("c.cpp") else flags
            entries.append({"directory": self.build, "file": path,
                            "command": f"c++ {unit_flags} -c {path}"})
            deps = " ".join(os.path.join(self.source, name) for name in [unit, *headers])
            rules.append(f"build u{index}.o: cc\n  text = u{index}.o: {deps}\n")
        write(self.build, "compile_commands.json", json.dumps(entries))
        write(self.build, "build.ninja", "".join(rules))
        run(self.build, "ninja", "-v")

    def shallow_clone(self, root):
        """A clone of the newest commit alone, with a build tree of its own."""
        clone = Project.__new__(Project)
        clone.source = os.path.join(root, "src-tree")
        clone.build = os.path.join(root, "build")
        os.makedirs(clone.build)
        run(root, "git", "clone", "-q", "--depth", "1", "file://" + self.source, clone.source)
        clone.write_build("-O1")
        return clone

    def commit(self, name, text="// changed\n"):
        write(self.source, name, text)
        git(self.source, "add", ".")
        git(self.source, "commit", "-q", "-m", "change " + name)

    def plan(self, source=None, base=None):
        env = dict(os.environ)
        env.pop("ZELL_TIDY_BASE", None)
        if base is not None:
            env["ZELL_TIDY_BASE"] = base
        source = source or self.source
        out = run(source, sys.executable, TOOL, "plan", self.build, source, env=env).strip()
        if not out:
            return set()
        if out.endswith(")/"):
            return {"ALL"}
        return {name for name in UNITS
                if re.search(out, os.path.realpath(os.path.join(source, name)))}

    def record(self):
        run(self.source, sys.executable, TOOL, "record", self.build, self.source)


class TidyUnits(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.project = Project(self.tmp.name)

    def tearDown(self):
        self.tmp.cleanup()

    def test_a_branch_is_compared_with_its_merge_base_with_main(self):
        cases = [("src/a.cpp", {"src/a.cpp"}),
                 ("src/b.h", {"src/b.cpp"}),  # the unit that includes it
                 ("src/lib/CMakeLists.txt", {"src/lib/c.cpp"}),  # no record: its folder
                 ("CMakeLists.txt", {"ALL"}),
                 (".clang-tidy", {"ALL"}),
                 ("docs/notes.md", set())]
        for changed, expected in cases:
            with self.subTest(changed=changed):
                p = self.project
                git(p.source, "checkout", "-q", "-B", "work", "main")
                p.commit(changed)
                # main moves on meanwhile; what it gained is not the branch's work.
                git(p.source, "checkout", "-q", "main")
                p.commit("src/lib/c.cpp", "// main moved " + changed + "\n")
                git(p.source, "checkout", "-q", "work")
                self.assertEqual(p.plan(), expected)
                git(p.source, "checkout", "-q", "main")

    def test_on_main_the_newest_commit_is_the_work(self):
        p = self.project
        p.commit("src/a.cpp")
        self.assertEqual(p.plan(), {"src/a.cpp"})

    def test_uncommitted_and_untracked_work_counts(self):
        p = self.project
        p.commit("docs/notes.md")
        write(p.source, "src/b.h", "// edited, not staged\n")
        self.assertEqual(p.plan(), {"src/b.cpp"})
        write(p.source, "src/lib/d.cpp", "// new\n")
        run(p.source, "git", "add", "-N", "src/lib/d.cpp")
        self.assertEqual(p.plan(), {"src/b.cpp"})  # d.cpp is in no build yet

    def test_a_shallow_clone_fetches_the_parent_or_is_checked_whole(self):
        p = self.project
        p.commit("src/a.cpp")
        for origin_kept, expected in ((True, {"src/a.cpp"}), (False, {"ALL"})):
            with self.subTest(origin_kept=origin_kept):
                root = os.path.join(self.tmp.name, "shallow-%s" % origin_kept)
                os.makedirs(root)
                clone = p.shallow_clone(root)
                if not origin_kept:
                    git(clone.source, "remote", "set-url", "origin", "file:///nonexistent/origin")
                self.assertEqual(clone.plan(), expected)

    def test_a_given_base_is_used_and_an_unknown_one_means_the_whole_tree(self):
        p = self.project
        first = git(p.source, "rev-parse", "HEAD").strip()
        p.commit("src/a.cpp")
        p.commit("src/lib/c.cpp")
        self.assertEqual(p.plan(base=first), {"src/a.cpp", "src/lib/c.cpp"})
        self.assertEqual(p.plan(base="0" * 40), {"ALL"})

    def test_changed_flags_are_checked_again(self):
        p = self.project
        p.commit("docs/notes.md")
        p.record()
        self.assertEqual(p.plan(), set())
        p.write_build("-O1", flags_of_c="-O1 -DNEW")
        self.assertEqual(p.plan(), {"src/lib/c.cpp"})
        p.record()
        self.assertEqual(p.plan(), set())


if __name__ == "__main__":
    unittest.main()
