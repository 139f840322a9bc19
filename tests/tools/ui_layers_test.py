#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""tools/ui-layers.py: an include from a folder of src/ui above the including one is found,
however it is spelled; includes within a layer or downwards pass."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                    "ui-layers.py")
PROJECT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def run(source_tree):
    return subprocess.run([sys.executable, TOOL, source_tree], capture_output=True, text=True,
                          check=False)


class UiLayers(unittest.TestCase):
    def tree(self, files):
        """A source tree with the given files (path -> text) and empty headers they may name."""
        root = tempfile.TemporaryDirectory()
        self.addCleanup(root.cleanup)
        for folder in ("controls", "access", "help", "dialogs", "main", "files", "common"):
            os.makedirs(os.path.join(root.name, "src", "ui", folder))
            open(os.path.join(root.name, "src", "ui", folder, "Thing.h"), "w").close()
        for path, text in files.items():
            with open(os.path.join(root.name, path), "w") as out:
                out.write(text)
        return root.name

    def test_the_project_keeps_its_layers(self):
        done = run(PROJECT)
        self.assertEqual(done.returncode, 0, done.stdout)

    def test_includes_that_break_a_layer(self):
        cases = [
            ("src/ui/access/Names.cpp", '#include "ui/main/Thing.h"\n', "src/ui/main"),
            ("src/ui/controls/Prompt.cpp", '#  include "ui/files/Thing.h"\n', "src/ui/files"),
            ("src/ui/help/Help.h", '#include "../dialogs/Thing.h"\n', "src/ui/dialogs"),
            ("src/ui/dialogs/Setup.cpp", '#include "ui/main/Thing.h"\n', "src/ui/main"),
        ]
        for path, text, reached in cases:
            with self.subTest(path=path):
                done = run(self.tree({path: '#include "ui/common/Thing.h"\n' + text}))
                self.assertEqual(done.returncode, 1)
                self.assertIn(f"{path}:2: ", done.stdout)
                self.assertIn(f"may not include from {reached}", done.stdout)

    def test_includes_within_and_below_a_layer_pass(self):
        done = run(self.tree({
            "src/ui/dialogs/Setup.cpp": '#include "ui/dialogs/Thing.h"\n'
                                        '#include "ui/files/Thing.h"\n',
            "src/ui/controls/Prompt.cpp": '#include "ui/access/Thing.h"\n#include <QDialog>\n',
            "src/ui/main/Window.cpp": '#include "ui/dialogs/Thing.h"\n#include "ui/main/Thing.h"\n',
            "src/ui/help/Help.cpp": '// #include "ui/main/Thing.h" once\n',
        }))
        self.assertEqual(done.returncode, 0, done.stdout)


if __name__ == "__main__":
    unittest.main()
