#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The build tree of a configure preset of CMakePresets.json and a digest of everything the
preset sets (its own fields and those it inherits), so that ./zell can tell a tree configured
from another version of the preset and configure it afresh.

    preset-state.py SOURCE_TREE PRESET    prints "<build tree>\\t<digest>"
"""
import hashlib
import json
import os
import sys


def resolve(presets, name, seen=()):
    """The preset's fields with those it inherits; its own win, as in CMake."""
    if name in seen:
        raise SystemExit(f"preset {name} inherits from itself")
    if name not in presets:
        raise SystemExit(f"no configure preset {name} in CMakePresets.json")
    preset = presets[name]
    parents = preset.get("inherits", [])
    merged = {}
    for parent in [parents] if isinstance(parents, str) else parents:
        for key, value in resolve(presets, parent, (*seen, name)).items():
            if isinstance(value, dict):
                merged[key] = {**value, **merged.get(key, {})}
            else:
                merged.setdefault(key, value)
    for key, value in preset.items():
        if isinstance(value, dict):
            merged[key] = {**merged.get(key, {}), **value}
        else:
            merged[key] = value
    return merged


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    source_tree, name = sys.argv[1:]
    with open(os.path.join(source_tree, "CMakePresets.json"), encoding="utf-8") as presets_file:
        presets = {p["name"]: p for p in json.load(presets_file)["configurePresets"]}
    preset = resolve(presets, name)
    # What differs between presets sharing a tree is what was configured, not their names.
    for key in ("name", "displayName", "description", "hidden", "inherits"):
        preset.pop(key, None)
    tree = preset.get("binaryDir", "").replace("${sourceDir}", source_tree)
    tree = tree.replace("${presetName}", name)
    digest = hashlib.sha256(json.dumps(preset, sort_keys=True).encode()).hexdigest()
    print(f"{tree}\t{digest}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
