#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What Orca says about the running window, read from Orca's debug file.

usage: orca_speech.py COMMAND [ARGS]
  log DEBUG COMMAND...        runs COMMAND (Orca) with "--debug-file" on a terminal of its own,
                              whose lines go to DEBUG as they come; ends COMMAND when it ends
  mark DEBUG                  prints the debug file's size: where the next step's speech starts
  settle DEBUG                waits until Orca has said nothing new for a moment
  focus WINDOW NAME           gives control NAME of WINDOW the focus, as a screen reader's
                              own navigation does
  press KEY...                presses the keys, one after the other
  type-and-commit TEXT        types TEXT, then presses Return
  heard-name DEBUG MARK NAME  as heard, for the text NAME itself
  heard DEBUG MARK PATTERN    waits until Orca has said something matching PATTERN (a regular
                              expression) since MARK; prints all it said since, one utterance a
                              line, and fails when it does not come
Exit status 1 with a line on stderr when a check fails.
"""
import ctypes
import os
import pty
import re
import signal
import subprocess
import sys
import time
import tty

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_check  # noqa: E402
from atspi_check import Atspi  # noqa: E402

# Generous: two busy cores delay both the window and Orca. ZELL_ORCA_STEP_SECONDS sets another.
HEARD_TIMEOUT_S = float(os.environ.get("ZELL_ORCA_STEP_SECONDS", "90"))
QUIET_S = 1.5
# The utterance, then the voice Orca speaks it in.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(?:voice=\S+\s*)?[\[{]")


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def spoken_since(debug, mark):
    with open(debug, "rb") as log:
        log.seek(mark)
        text = log.read().decode("utf-8", "replace")
    said = []
    for line in text.splitlines():
        found = SPOKEN.search(line)
        if found is None:
            continue
        if found.group(1).strip():
            said.append(found.group(1).strip())
    return said


def log(debug, *command):
    """Orca writes its debug file through Python's buffer, which holds the last few kilobytes
    back until more follow: a step's words would show long after they were said, or never. On a
    terminal Python writes each line at once, so Orca gets one, raw (no carriage returns), and
    what comes out of it is copied to DEBUG as it comes."""
    master, terminal = pty.openpty()
    tty.setraw(terminal)

    def die_with_this_process():
        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG

    child = subprocess.Popen(list(command) + ["--debug-file", os.ttyname(terminal)],
                             stdin=subprocess.DEVNULL, stdout=terminal, stderr=terminal,
                             preexec_fn=die_with_this_process)
    os.close(terminal)  # Orca holds it now; once Orca ends, reading says so
    signal.signal(signal.SIGTERM, lambda *_: (child.kill(), sys.exit(0)))
    with open(debug, "ab", buffering=0) as out:
        while child.poll() is None:
            try:
                data = os.read(master, 65536)
            except OSError:
                break
            out.write(data)


def mark(debug):
    print(os.path.getsize(debug))


def settle(debug):
    """Waits until Orca has spoken nothing new for a moment (its debug file grows all the time)."""
    deadline = time.monotonic() + HEARD_TIMEOUT_S
    count = len(spoken_since(debug, 0))
    quiet_since = time.monotonic()
    while time.monotonic() < deadline:
        time.sleep(0.2)
        now = len(spoken_since(debug, 0))
        if now != count:
            count, quiet_since = now, time.monotonic()
        elif time.monotonic() - quiet_since >= QUIET_S:
            return
    fail("Orca never fell quiet")


def focus(title, name):
    window = atspi_check.give_keyboard(title)
    control = atspi_check.find_control(window, name)
    if control is None:
        fail("no control '%s'" % name)
    if not Atspi.Component.grab_focus(control):
        fail("'%s' did not take the focus" % name)
    deadline = time.monotonic() + HEARD_TIMEOUT_S
    while not control.get_state_set().contains(Atspi.StateType.FOCUSED):
        if time.monotonic() > deadline:
            fail("'%s' did not take the focus" % name)
        time.sleep(0.1)


def press(*keys):
    for key in keys:
        atspi_check.press(key)


def type_and_commit(text):
    subprocess.run(["xdotool", "type", "--delay", "120", text], check=True)
    atspi_check.press("Return")


def heard(debug, since, pattern):
    wanted = re.compile(pattern)
    deadline = time.monotonic() + HEARD_TIMEOUT_S
    said = []
    while time.monotonic() < deadline:
        said = spoken_since(debug, int(since))
        if any(wanted.search(utterance) for utterance in said):
            # What follows at once belongs to the same step.
            time.sleep(QUIET_S)
            for utterance in spoken_since(debug, int(since)):
                print(utterance)
            return
        time.sleep(0.1)
    fail("Orca did not say /%s/; it said: %s" % (pattern, " | ".join(said) or "nothing"))


def main(argv):
    commands = {
        "mark": (mark, 1),
        "settle": (settle, 1),
        "focus": (focus, 2),
        "type-and-commit": (type_and_commit, 1),
        "heard": (heard, 3),
        "heard-name": (lambda debug, since, name: heard(debug, since, re.escape(name)), 3),
    }
    if len(argv) >= 2 and argv[1] == "press":
        press(*argv[2:])
        return
    if len(argv) >= 4 and argv[1] == "log":
        log(argv[2], *argv[3:])
        return
    if len(argv) < 2 or argv[1] not in commands or len(argv) - 2 != commands[argv[1]][1]:
        fail(__doc__)
    function, _ = commands[argv[1]]
    function(*argv[2:])


if __name__ == "__main__":
    main(sys.argv)
