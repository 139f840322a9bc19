#!/usr/bin/python
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts one configuration file on the Zell amplifiers of a host through zellctl's JSON output.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
module: zell_configuration
short_description: Keep one configuration file on the Zell amplifiers of a host
description:
  - Compares every chosen amplifier with a configuration file, as C(zellctl diff FILE --json)
    does, and loads the file only into the amplifiers that differ, all at once; then compares
    again to prove that they hold it. A second run changes nothing.
  - In check mode it compares, reports C(changed) when an amplifier differs, and sends nothing.
  - In diff mode it shows, per amplifier, the settings that differ by the names C(zellctl set)
    takes, before (the amplifier) and after (the file).
  - A file saved from the other amplifier model is refused before anything is sent.
  - The login needs read and write access to the amplifiers' hidraw nodes. The zellconfig
    package grants it to the members of the system group C(zellamp), also without a desktop
    session (a room computer reached over SSH); add the login to that group once, with root.
options:
  path:
    description: The configuration file (.ampcfg) on the managed host.
    type: path
    required: true
  amplifiers:
    description:
      - C(all) for every attached amplifier, or the serial numbers of the amplifiers to keep.
    type: list
    elements: str
    default: [all]
  state:
    description: C(present) is the only state; the file is on the amplifiers afterwards.
    type: str
    choices: [present]
    default: present
  zellctl:
    description: The zellctl program to run.
    type: str
    default: zellctl
requirements:
  - zellctl (package zellconfig) on the managed host
notes:
  - Supports check mode and diff mode.
"""

EXAMPLES = r"""
- name: Let the login use the amplifiers without a desktop session
  become: true
  ansible.builtin.user:
    name: "{{ ansible_user }}"
    groups: zellamp
    append: true

- name: Put the site's configuration on every amplifier
  zell.fleet.zell_configuration:
    path: ~/zellconfig/site.ampcfg

- name: Only the amplifiers of the stage
  zell.fleet.zell_configuration:
    path: ~/zellconfig/stage.ampcfg
    amplifiers: [ROOM-1, ROOM-2]
"""

RETURN = r"""
amplifiers:
  description: One entry per amplifier.
  returned: always
  type: list
  elements: dict
  contains:
    path:
      description: The amplifier's device path.
      type: str
    serial:
      description: Its serial number, or null when it reports none.
      type: str
    status:
      description: C(equal), C(loaded), C(differs) (check mode), or C(failed).
      type: str
    differences:
      description: The names of the settings (or reports) that differed.
      type: list
      elements: str
    reason:
      description: Why the amplifier failed.
      type: str
"""

import json
import os
import subprocess

from ansible.module_utils.basic import AnsibleModule

DIFF_EQUAL = 0
DIFF_DIFFERENT = 1


def amplifier_name(amplifier):
    path = amplifier.get("path") or "?"
    serial = amplifier.get("serial")
    return "%s (serial %s)" % (path, serial) if serial else path


def error_lines(text):
    return [line for line in text.splitlines() if line.strip()]


def reason_of(amplifier, default):
    errors = amplifier.get("errors") or []
    return "; ".join(errors) if errors else default


def compare_every_amplifier(module, zellctl, path):
    """One entry per attached amplifier, from zellctl's JSON Lines."""
    rc, out, err = module.run_command([zellctl, "--all", "diff", path, "--json"])
    amplifiers = []
    for line in out.splitlines():
        if not line.strip():
            continue
        try:
            amplifiers.append(json.loads(line))
        except ValueError:
            module.fail_json(msg="zellctl printed a line that is not JSON: %s" % line, rc=rc)
    if not amplifiers:
        errors = error_lines(err)
        module.fail_json(msg=errors[0] if errors else "no amplifier answered", rc=rc, stderr=err)
    return amplifiers


def compare_one(module, zellctl, path, device):
    """The entry of one amplifier, shaped as a line of `--all diff --json`."""
    rc, out, err = module.run_command([zellctl, "--device=" + device, "diff", path, "--json"])
    result = None
    if out.strip():
        try:
            result = json.loads(out)
        except ValueError:
            module.fail_json(msg="zellctl printed no JSON: %s" % out, rc=rc)
    return {"path": result["b"] if result else None, "exit": rc, "result": result,
            "errors": error_lines(err)}


def compare_by_serial(module, zellctl, path, serials):
    amplifiers = []
    for serial in serials:
        amplifier = compare_one(module, zellctl, path, "serial:" + serial)
        amplifier["serial"] = serial
        amplifiers.append(amplifier)
    return amplifiers


def value_text(value):
    return "(none)" if value is None else value.get("text", "")


def bytes_text(payload):
    return "(none)" if payload is None else " ".join("%02x" % b for b in payload)


def record_name(record):
    name = "report %d" % record["report"]
    if record.get("selected") is not None:
        name += " (selection %d)" % record["selected"]
    return name


def differences_of(result):
    """(name, amplifier's text, file's text) of every difference; `a` is the file."""
    found = []
    for setting in result.get("settings", []):
        found.append((setting["name"], value_text(setting["b"]), value_text(setting["a"])))
    for record in result.get("records", []):
        found.append((record_name(record), bytes_text(record["b"]), bytes_text(record["a"])))
    return found


def diff_entry(amplifier, path, differences):
    before = "".join("%s: %s\n" % (name, old) for name, old, _ in differences)
    after = "".join("%s: %s\n" % (name, new) for name, _, new in differences)
    name = amplifier_name(amplifier)
    return {"before_header": name, "after_header": "%s with %s" % (name, path),
            "before": before, "after": after}


def why_not_compared(amplifier):
    """Why the amplifier cannot take the file, or None when it was compared."""
    result = amplifier.get("result")
    if amplifier.get("exit") not in (DIFF_EQUAL, DIFF_DIFFERENT) or result is None:
        return reason_of(amplifier, "zellctl diff exited with %s" % amplifier.get("exit"))
    model = result.get("model")
    if model:
        return ("the file holds a configuration of the model %s; the amplifier is the model %s, "
                "so nothing was sent" % (model["a"], model["b"]))
    return None


def start_load(zellctl, path, amplifier):
    """zellctl load on one amplifier, started; its messages in English, as scripts read them."""
    environment = dict(os.environ, LC_ALL="C", LANGUAGE="C")
    return subprocess.Popen([zellctl, "--device=" + amplifier["path"], "load", path],
                            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, env=environment, universal_newlines=True)


def load_all(module, zellctl, path, amplifiers):
    """Loads the file into the amplifiers at once (a load waits between its records, and each
    amplifier is a device of its own), then compares each again. The reason per amplifier
    whose load failed, None for the others."""
    try:
        loads = [start_load(zellctl, path, amplifier) for amplifier in amplifiers]
    except OSError as error:
        module.fail_json(msg="%s cannot be run: %s" % (zellctl, error))
    reasons = []
    for amplifier, process in zip(amplifiers, loads):
        _, err = process.communicate()
        if process.returncode != 0:
            reasons.append("; ".join(error_lines(err))
                           or "zellctl load exited with %d" % process.returncode)
            continue
        after = compare_one(module, zellctl, path, amplifier["path"])
        if after["exit"] != DIFF_EQUAL:
            reasons.append("it does not hold the file after the load: %s" % reason_of(
                after, "zellctl diff exited with %s" % after["exit"]))
            continue
        reasons.append(None)
    return reasons


def run(module):
    zellctl = module.params["zellctl"]
    path = module.params["path"]
    chosen = module.params["amplifiers"]
    if "all" in chosen:
        compared = compare_every_amplifier(module, zellctl, path)
    else:
        compared = compare_by_serial(module, zellctl, path, chosen)

    results = []
    diffs = []
    failures = []
    to_load = []
    for amplifier in compared:
        entry = {"path": amplifier.get("path"), "serial": amplifier.get("serial"),
                 "differences": []}
        results.append(entry)
        reason = why_not_compared(amplifier)
        if reason:
            entry.update(status="failed", reason=reason)
            failures.append("%s: %s" % (amplifier_name(amplifier), reason))
            continue
        if amplifier["exit"] == DIFF_EQUAL:
            entry["status"] = "equal"
            continue
        differences = differences_of(amplifier["result"])
        entry.update(status="differs", differences=[name for name, _, _ in differences])
        diffs.append(diff_entry(amplifier, path, differences))
        to_load.append((amplifier, entry))
    changed = bool(to_load)

    if to_load and not module.check_mode:
        reasons = load_all(module, zellctl, path, [amplifier for amplifier, _ in to_load])
        for (amplifier, entry), reason in zip(to_load, reasons):
            if reason:
                entry.update(status="failed", reason=reason)
                failures.append("%s: %s" % (amplifier_name(amplifier), reason))
            else:
                entry["status"] = "loaded"

    outcome = {"changed": changed, "amplifiers": results}
    if module._diff:
        outcome["diff"] = diffs
    if failures:
        module.fail_json(msg="; ".join(failures), **outcome)
    loaded = sum(1 for e in results if e["status"] in ("loaded", "differs"))
    outcome["msg"] = "%d of %d amplifiers %s" % (
        loaded, len(results), "differ" if module.check_mode else "loaded")
    module.exit_json(**outcome)


def main():
    module = AnsibleModule(
        argument_spec=dict(
            path=dict(type="path", required=True),
            amplifiers=dict(type="list", elements="str", default=["all"]),
            state=dict(type="str", choices=["present"], default="present"),
            zellctl=dict(type="str", default="zellctl"),
        ),
        supports_check_mode=True,
    )
    run(module)


if __name__ == "__main__":
    main()
