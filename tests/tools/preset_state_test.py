#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""tools/preset-state.py: the tree of a preset, and a digest that changes exactly when what the
preset configures changes, so that ./zell configures a tree afresh then and only then."""
import copy
import json
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                    "preset-state.py")
PRESETS = {
    "version": 6,
    "configurePresets": [
        {"name": "base", "hidden": True, "generator": "Ninja",
         "binaryDir": "${sourceDir}/build/${presetName}"},
        {"name": "asan", "inherits": "base", "displayName": "Sanitizers",
         "cacheVariables": {"CMAKE_CXX_FLAGS_DEBUG": "-g -O1", "ZELL_FUZZERS": "ON"}},
        {"name": "asan-ci", "inherits": "asan", "binaryDir": "${sourceDir}/build/asan",
         "cacheVariables": {"CMAKE_CXX_FLAGS_DEBUG": "-g1 -O1"}},
    ],
}


class PresetState(unittest.TestCase):
    def state(self, presets, name):
        with tempfile.TemporaryDirectory() as source:
            with open(os.path.join(source, "CMakePresets.json"), "w", encoding="utf-8") as out:
                json.dump(presets, out)
            done = subprocess.run([sys.executable, TOOL, source, name], capture_output=True,
                                  text=True, check=False)
            if done.returncode != 0:
                return None
            tree, digest = done.stdout.strip().split("\t")
            return tree.replace(source, "SRC"), digest

    def test_trees_follow_binary_dir_and_the_preset_name(self):
        self.assertEqual(self.state(PRESETS, "asan")[0], "SRC/build/asan")
        self.assertEqual(self.state(PRESETS, "asan-ci")[0], "SRC/build/asan")

    def test_the_digest_changes_with_what_is_configured_only(self):
        asan = self.state(PRESETS, "asan")[1]
        self.assertNotEqual(self.state(PRESETS, "asan-ci")[1], asan)  # one tree, two flag sets

        def changed(edit):
            presets = copy.deepcopy(PRESETS)
            edit(presets["configurePresets"])
            return self.state(presets, "asan-ci")[1]

        ci = self.state(PRESETS, "asan-ci")[1]
        cases = [
            ("a parent's variable", lambda p: p[1]["cacheVariables"].update(ZELL_FUZZERS="OFF"),
             True),
            ("a parent's variable removed",
             lambda p: p[1]["cacheVariables"].pop("ZELL_FUZZERS"), True),
            ("the generator", lambda p: p[0].update(generator="Unix Makefiles"), True),
            ("a variable the child overrides", lambda p: p[1]["cacheVariables"].update(
                CMAKE_CXX_FLAGS_DEBUG="-O2"), False),
            ("a display name", lambda p: p[1].update(displayName="Other"), False),
        ]
        for what, edit, differs in cases:
            with self.subTest(what):
                self.assertEqual(changed(edit) != ci, differs)

    def test_an_unknown_preset_is_refused(self):
        self.assertIsNone(self.state(PRESETS, "nonesuch"))


if __name__ == "__main__":
    unittest.main()
