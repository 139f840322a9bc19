#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader finds in the running window, through the AT-SPI bus.

usage: atspi_check.py COMMAND [ARGS]
  audit WINDOW DUMP          every control of WINDOW named, names unique, sliders read as edits;
                             the tree goes to DUMP; prints "controls named unnamed"
  set-value WINDOW NAME V    sets the value of control NAME through the value interface
  act WINDOW NAME ACTION     runs action ACTION ("Toggle", "Press", ...) of control NAME
  wait-window WINDOW         waits until a window whose title starts with WINDOW is shown
  tab-stops WINDOW           presses Tab (xdotool) until the focus comes back where it started;
                             prints the number of stops, then the focused control's names
  key-at WINDOW NAME KEY     presses Tab until NAME has the focus, then presses KEY once
Exit status 1 with a line on stderr when a check fails.
"""
import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# The bindings mark some calls deprecated that have no replacement in this version yet.
warnings.filterwarnings("ignore", category=DeprecationWarning)

APP_NAME = "ZellConfig"
TIMEOUT_S = 15

# The roles a person acts on or reads a value from.
ACTIONABLE = {
    Atspi.Role.PUSH_BUTTON,
    Atspi.Role.CHECK_BOX,
    Atspi.Role.RADIO_BUTTON,
    Atspi.Role.SLIDER,
    Atspi.Role.SPIN_BUTTON,
    Atspi.Role.COMBO_BOX,
    Atspi.Role.ENTRY,
    Atspi.Role.TEXT,
    Atspi.Role.PASSWORD_TEXT,
}


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == APP_NAME:
            return app
    return None


def find_window(title):
    deadline = time.monotonic() + TIMEOUT_S
    while time.monotonic() < deadline:
        app = application()
        if app is not None:
            for i in range(app.get_child_count()):
                window = app.get_child_at_index(i)
                if window is not None and window.get_name().startswith(title):
                    if window.get_state_set().contains(Atspi.StateType.SHOWING):
                        return window
        time.sleep(0.2)
    fail("no window '%s' on the accessibility bus" % title)


def walk(node, depth=0):
    yield node, depth
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child, depth + 1)


def text_of(node):
    return Atspi.Text.get_text(node, 0, -1) if "Text" in node.get_interfaces() else None


def value_text(node):
    """The value as a listener hears it: the text interface's text, else the number."""
    text = text_of(node)
    if text is not None:
        return text
    if "Value" in node.get_interfaces():
        return str(Atspi.Value.get_current_value(node))
    return ""


def is_actionable(node):
    states = node.get_state_set()
    return node.get_role() in ACTIONABLE and states.contains(Atspi.StateType.SHOWING)


def find_control(window, name):
    for node, _ in walk(window):
        if node.get_name() == name and is_actionable(node):
            return node
    fail("no control '%s' in '%s'" % (name, window.get_name()))


def audit(title, dump_path):
    window = find_window(title)
    names = {}
    controls = named = 0
    problems = []
    with open(dump_path, "w", encoding="utf-8") as dump:
        for node, depth in walk(window):
            role = node.get_role_name()
            name = node.get_name()
            description = node.get_description()
            value = value_text(node) if is_actionable(node) else ""
            dump.write("%s%s \"%s\" value=\"%s\" description=\"%s\"\n"
                       % ("  " * depth, role, name, value, description))
            if not is_actionable(node):
                continue
            controls += 1
            if not name:
                problems.append("unnamed %s (value \"%s\")" % (role, value))
                continue
            named += 1
            if value and name == value:
                problems.append("'%s' is named by its value" % name)
            if name in names:
                problems.append("two controls named '%s'" % name)
            names[name] = node
            if not description:
                problems.append("'%s' has no description" % name)
    # A slider or spinner reads as the edit beside it shows, the edit named after it
    # ("Master Volume value"; ZELL_A11Y_VALUE_NAME gives the form in another language).
    # A spinner's edit is a spin box itself, with the spinner's value: it is the edit here.
    # One with no edit beside it (a band's handle on the EQ curve, a spin box with its own text)
    # reads its value as words with their unit, never as a bare number.
    value_name = os.environ.get("ZELL_A11Y_VALUE_NAME", "%s value")
    edits = {value_name % name for name in names}
    for name, node in names.items():
        if node.get_role() not in (Atspi.Role.SLIDER, Atspi.Role.SPIN_BUTTON) or name in edits:
            continue
        edit = names.get(value_name % name)
        if edit is None:
            read = value_text(node)
            if not any(c.isalpha() for c in read):
                problems.append("'%s' reads '%s', a number without its unit" % (name, read))
            continue
        shown = text_of(edit)
        if shown != value_text(node):
            problems.append("'%s' reads '%s', its edit shows '%s'"
                            % (name, value_text(node), shown))
    if problems:
        fail("%s: %s" % (title, "; ".join(problems)))
    print("%d %d %d" % (controls, named, controls - named))


def set_value(title, name, value):
    control = find_control(find_window(title), name)
    if not Atspi.Value.set_current_value(control, float(value)):
        fail("'%s' refused the value %s" % (name, value))


def act(title, name, action):
    control = find_control(find_window(title), name)
    for i in range(Atspi.Action.get_n_actions(control)):
        if Atspi.Action.get_action_name(control, i) == action:
            Atspi.Action.do_action(control, i)
            return
    fail("'%s' has no action '%s'" % (name, action))


def focused(window):
    for node, _ in walk(window):
        if node.get_state_set().contains(Atspi.StateType.FOCUSED) and node is not window:
            return node
    return None


def press(key):
    """One key press as the X server delivers it, to the window that has the keyboard."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)


def give_keyboard(title):
    window = find_window(title)
    found = subprocess.run(["xdotool", "search", "--name", "^" + title], check=True,
                           capture_output=True, text=True).stdout.split()
    if not found:
        fail("no X window named '%s'" % title)
    subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], check=True)
    return window


def focus_name(window):
    node = focused(window)
    return node.get_name() if node is not None else None


def focus_other_than(window, previous):
    """The focused control's name once it is not `previous`: a busy machine may lag a key."""
    deadline = time.monotonic() + TIMEOUT_S
    while time.monotonic() < deadline:
        name = focus_name(window)
        if name is not None and name != previous:
            return name
        time.sleep(0.05)
    fail("the focus stayed on '%s'" % previous)


def tab_stops(title):
    window = give_keyboard(title)
    start = focus_other_than(window, None)
    stops = [start]
    for _ in range(200):
        press("Tab")
        name = focus_other_than(window, stops[-1])
        if name == start:
            break
        stops.append(name)
    else:
        fail("Tab never came back to '%s': %s" % (start, stops))
    print(len(stops))
    for name in stops:
        print(name)


def key_at(title, name, key):
    window = give_keyboard(title)
    current = focus_other_than(window, None)
    for _ in range(200):
        if current == name:
            press(key)
            return
        press("Tab")
        current = focus_other_than(window, current)
    fail("Tab never reached '%s'" % name)


def main(argv):
    commands = {
        "audit": (audit, 2),
        "set-value": (set_value, 3),
        "act": (act, 3),
        "wait-window": (find_window, 1),
        "tab-stops": (tab_stops, 1),
        "key-at": (key_at, 3),
    }
    if len(argv) < 2 or argv[1] not in commands or len(argv) - 2 != commands[argv[1]][1]:
        print(__doc__, file=sys.stderr)
        return 2
    Atspi.set_timeout(5000, 15000)
    commands[argv[1]][0](*argv[2:])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
