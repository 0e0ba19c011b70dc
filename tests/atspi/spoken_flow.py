#!/usr/bin/python3
"""What a screen reader hears of a game, over AT-SPI: spoken_flow.py APP WINDOW_NAME [--held] [--without PART].

Plays the same keys on the desktop window and on the page (in Chromium and Firefox), with xdotool
and no mouse at all, and checks, key by key, where a screen reader's focus goes and what it is
told to say: the window's notification (with the role word Orca puts before it outside a status
bar), the page's live region, and what a screen reader reads of its focus by itself as it changes
(a new description; a new name, outside a web document). The table below is the one all must
follow. APP is the accessible application's name ("Quorvel", "Chromium", "Firefox"), WINDOW_NAME
the X window's name for xdotool. Alt chords go as xdotool's own "alt+c" sends them, Alt up again
at once after the letter (as a sticky-keys user's chord also comes); --held holds Alt down around
the letter, as a person does. --without pause leaves out the table's steps of the pause, for a
front end that does not take its keys yet. Prints every event it saw.
"""
import re
import subprocess
import sys

import pyatspi

from atspi_support import check, failures, find_app, find_window, pump

# Key by key, what the focus lands on and what is said, as patterns of the whole text, how many
# gaps have their sign in the tree, and whether the focused object takes the keys a screen reader
# would otherwise keep for itself; a level 1 played without the mouse and completed, level 2
# entered and quit. Both front ends show the board of a frozen churn, whose level 1 is completed
# by lane b in column 1 and lane c in column 0; nothing else depends on its digits. F9 is the test
# builds' own key: the countdown's clock moves on to the next milestone of the clock (60, 30, 10
# seconds left), as if that much time had passed, and its timer fires.
# ("in order", True): what the key said comes before the cell the cursor moved on to, as listed.
# ("no focus", pattern): nothing matching takes the focus. ("focused", pattern): what has the
# focus once the key is done, whether or not it moved.
STEPS = [
    # Between games the board is no Tab stop: no key of it does anything there.
    ("Tab", [("no focus", r"Board|column .*")]),
    ("shift+Tab", [("focused", r"Start"), ("keys reach it", True)]),
    ("alt+s", [("focus", r"column 1, lane b, \d"), ("said", r"Level : 1, Score to count: -?\d+"), ("signs", 1),
               ("keys reach it", True)]),
    # Keys that do nothing say why.
    ("Home", [("said", r"the route already starts here"), ("no focus", r".*")]),
    ("alt+c", [("said", r"Continue comes when the level is completed"), ("focused", r"column 1, lane b, \d"),
               ("keys reach it", True)]),
    ("End", [("focus", r"column 0, lane b, \d")]),
    ("c", [("said", r"column 0, lane c, \d, start in column 1"), ("focus", r"column 0, lane c, \d"), ("in order", True)]),
    ("Home", [("focus", r"column 1, lane c, \d")]),
    ("space", [("said", r"column 1, lane c, \d, selected, total -?\d+"), ("focus", r"column 0, lane c, \d"),
               ("in order", True)]),
    ("a", [("said", r"column 0, lane a, \d, not adjacent"), ("focus", r"column 0, lane a, \d"), ("in order", True)]),
    ("s", [("said", r"no sign: column 0 ends the route")]),
    ("End", [("said", r"column 0 ends the route")]),
    ("Home", [("focus", r"column 1, lane a, \d")]),
    ("s", [("said", r"(plus|minus|times), between column 1 and column 0")]),
    ("t", [("said", r"Score to count: -?\d+, Total: -?\d+, Time : \d+, Level : 1, Score : 0")]),
    # The pause: its words, heard once and nothing else with them, and going on with the seconds
    # left (the page describes a cell by its sign, which the covered board reads as nothing, so the
    # focused cell's sign is read as it comes back); then F9, which only the test builds take,
    # moves the countdown's clock on to 60 seconds left, and the milestone is said.
    ("p", [("heard", r"Paused\. Press P to go on\.")], "pause"),
    ("p", [("heard", r"((plus|minus|times), between column 1 and column 0 / )?Going on, \d+ seconds left")], "pause"),
    ("F9", [("said", r"60 seconds left")], "pause"),
    ("b", [("said", r"column 1, lane b, \d, selected, total -?\d+"), ("focus", r"column 0, lane b, \d"),
           ("in order", True)]),
    ("c", [("said", r"column 0, lane c, \d, selected, total -?\d+, Level completed! \d+ points, score \d+"),
           ("focus", r"Continue"), ("keys reach it", True)]),
    # A lane letter typed a moment late, after the completion: the keys still reach the page,
    # which takes it for nothing, and Continue keeps the focus.
    ("a", [("no focus", r".*"), ("focused", r"Continue"), ("keys reach it", True)]),
    ("alt+c", [("focus", r"column 2, lane b, \d"), ("said", r"Level : 2, Score to count: -?\d+"), ("signs", 2),
               ("keys reach it", True)]),
    ("alt+q", [("said", r"Game over! Score [1-9]\d*"), ("focus", r"New game"), ("keys reach it", True)]),
    ("alt+n", [("focus", r"Start"), ("signs", 0), ("keys reach it", True)]),
]

events = []
focused = [None]  # the object that has the focus now


def spoken(event):
    """What an event gives a screen reader to say, as (kind, text), or None."""
    source = event.source
    if event.type.startswith("object:state-changed:focused") and event.detail1 == 1:
        focused[0] = source
        return ("focus", source.name)
    if event.type.startswith("object:property-change:accessible-") and focused[0] is not None \
            and source == focused[0] and isinstance(event.any_data, str) and event.any_data:
        # Orca speaks its focus's new description; its new name too, but not in a web document.
        if event.type.endswith("description") or pyatspi.ROLE_DOCUMENT_WEB not in ancestor_roles(source):
            return ("read", event.any_data)
    if event.type.startswith("object:children-changed:remove") and focused[0] is not None \
            and event.any_data == focused[0]:
        # The focused object left the tree before the focus went on: a screen reader then picks
        # a focus of its own and may not read the one that comes.
        return ("lost", "the focus's own object")
    if event.type.startswith("object:state-changed:showing") and event.detail1 == 1:
        if source.getRoleName() == "notification" and source.childCount > 0:
            # The window's notification says what its label holds; Orca says its role word
            # first, except for a notification in a status bar.
            in_status_bar = pyatspi.ROLE_STATUS_BAR in ancestor_roles(source)
            return ("said", source[0].name if in_status_bar else "notification. " + source[0].name)
    if event.type.startswith("object:text-changed:insert") and isinstance(event.any_data, str):
        attributes = dict(a.split(":", 1) for a in source.getAttributes() if ":" in a)
        if attributes.get("container-live") or attributes.get("live"):
            return ("said", event.any_data)  # the page's live region took a text
    return None


def on_event(event):
    try:
        told = spoken(event)
    except Exception:  # the object may be gone already
        return
    if told:
        events.append(told)
        print(f"{told[0]} {told[1]!r}", flush=True)


SIGN = re.compile(r"(plus|minus|times), between column (\d+) and column \d+(, inner)?")


def gaps_with_signs(app):
    """The gaps whose sign the tree shows: the window names both signs of a gap, the page one."""
    gaps = set()

    def walk(node, depth):
        if depth > 40:
            return
        for child in node:
            if child is None:
                continue
            match = SIGN.fullmatch(child.name or text_of(child))
            state = child.getState()
            # Firefox keeps a hidden element out of its tree, and calls the page's text for screen
            # readers, in its box of 1 px letters, not showing.
            in_view = state.contains(pyatspi.STATE_SHOWING) or app.name == "Firefox"
            if match and in_view and not state.contains(pyatspi.STATE_DEFUNCT):
                gaps.add(int(match.group(2)) - 1)
            walk(child, depth + 1)
    walk(app, 0)
    return gaps


def text_of(node):
    """A text element's own text: Firefox names a text element by nothing, and its text is its
    content (Chromium names it by its text)."""
    if node.childCount > 0:
        return ""
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return ""


def ancestor_roles(node):
    roles = []
    while node is not None and len(roles) < 40:
        node = node.parent
        if node is not None:
            roles.append(node.getRole())
    return roles


def keys_reach(node):
    """Whether a screen reader hands the keys to the focused cell. In a web document Orca reads in
    browse mode, where letters and arrows are its own commands, unless the focus is on a widget:
    a tool bar's buttons are (an application's are not). A window has no browse mode."""
    if node is None:
        return False
    roles = ancestor_roles(node)
    return pyatspi.ROLE_DOCUMENT_WEB not in roles or pyatspi.ROLE_TOOL_BAR in roles


def start_button_showing(app):
    """Whether the window's "&Start" button shows, near the top of its tree."""
    for window in app:
        for child in window or []:
            if child is not None and child.name == "Start" and child.getState().contains(pyatspi.STATE_SHOWING):
                return True
    return False


def heard(kind, pattern, since):
    return any(k == kind and re.fullmatch(pattern, text or "") for k, text in events[since:])


def first_heard(kind, pattern, since):
    """Where the first event of that kind matching the pattern is, or None."""
    for index in range(since, len(events)):
        if events[index][0] == kind and re.fullmatch(pattern, events[index][1] or ""):
            return index
    return None


def in_listed_order(expected, since):
    """Whether what was said and where the focus went came in the order the step lists them."""
    at = [first_heard(kind, pattern, since) for kind, pattern in expected if kind in ("said", "focus")]
    return None not in at and at == sorted(at)


def focused_name(app):
    """The name of what has the focus now: the last focus heard while it still says so, or else
    (a focus given before the check listened) the focused object found in the tree."""
    last = focused[0]
    try:
        if last is not None and last.getState().contains(pyatspi.STATE_FOCUSED):
            return last.name
    except Exception:  # gone already
        pass
    found = []

    def walk(node, depth):
        if depth > 40 or found:
            return
        for child in node:
            if child is None or found:
                continue
            state = child.getState()
            if state.contains(pyatspi.STATE_FOCUSED) and not state.contains(pyatspi.STATE_DEFUNCT):
                focused[0] = child
                found.append(child.name)
                return
            walk(child, depth + 1)
    walk(app, 0)
    return found[0] if found else None


def press(window, key, held):
    """Presses a key in the window; an Alt chord quick, or held as a person holds it."""
    if held and key.startswith("alt+"):
        subprocess.run(["xdotool", "keydown", "--window", window, "alt"], check=True)
        pump(0.15, lambda: False)
        subprocess.run(["xdotool", "key", "--window", window, key[len("alt+"):]], check=True)
        pump(0.15, lambda: False)
        subprocess.run(["xdotool", "keyup", "--window", window, "alt"], check=True)
    else:
        subprocess.run(["xdotool", "key", "--window", window, key], check=True)


def heard_all(pattern, since):
    """Whether everything said and read since then, in order and joined by " / ", is the pattern."""
    return re.fullmatch(pattern, " / ".join(text or "" for k, text in events[since:] if k in ("said", "read")))


def has_active_frame(app):
    """Whether one of the application's windows says it is the active one."""
    return any(frame is not None and frame.getState().contains(pyatspi.STATE_ACTIVE) for frame in app)


def give_focus(app, window):
    """Gives the X window the input focus, until the application says its window is active.

    Without a window manager, a focus given while the toolkit is still settling its new window can
    be lost: the keys then still reach the window, but it never takes itself for the active one and
    tells no screen reader where its focus goes. So the focus is given again until the window says
    it is active, and the run goes on either way after a few tries, for the checks to tell."""
    for _ in range(5):
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
        if pump(2, lambda: has_active_frame(app)):
            break
    else:
        print("note: no window of the application says it is active", flush=True)
    pump(0.5, lambda: False)


def main():
    app_name, window_name = sys.argv[1], sys.argv[2]
    left_out = set(sys.argv[sys.argv.index("--without") + 1:]) if "--without" in sys.argv else set()
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:focused", "object:state-changed:showing",
                                           "object:text-changed:insert", "object:children-changed:remove",
                                           "object:property-change:accessible-description",
                                           "object:property-change:accessible-name")
    app = find_app(app_name)
    check(app is not None, f"{app_name} is on the accessibility bus")
    if app is None:
        return 1
    window = find_window(window_name)
    check(window is not None, f"a window named {window_name} shows")
    if window is None:
        return 1
    # The game is up once "&Start" has the keyboard (the page gives it once its module is in).
    check(pump(60, lambda: heard("focus", "Start", 0) or start_button_showing(app)), "the game is up, Start showing")
    give_focus(app, window)
    # The first focus is "&Start", where a screen reader leaves the keys to the game, so that it
    # says it as the page loads, as the window does (in browse mode Orca reads the page instead).
    check(pump(10, lambda: focused_name(app) == "Start"), "at load: Start has the focus")
    check(keys_reach(focused[0]), "at load: the keys reach Start")
    held = "--held" in sys.argv
    for key, expected, *part in STEPS:
        if set(part) & left_out:
            continue
        mark = len(events)
        press(window, key, held)
        for kind, pattern in expected:
            if kind == "signs":
                check(pump(10, lambda: len(gaps_with_signs(app)) == pattern), f"{key}: the signs of {pattern} gaps")
            elif kind == "heard":
                check(pump(10, lambda: heard_all(pattern, mark)), f"{key}: heard '{pattern}'")
                pump(0.5, lambda: False)
                check(heard_all(pattern, mark), f"{key}: heard nothing more than '{pattern}'")
            elif kind == "keys reach it":
                check(pump(2, lambda: focused_name(app) is not None) and keys_reach(focused[0]),
                      f"{key}: the keys reach the focused object")
            elif kind == "in order":
                check(pump(10, lambda: in_listed_order(expected, mark)), f"{key}: what it said, then the focus")
            elif kind == "no focus":
                pump(1, lambda: False)
                check(not heard("focus", pattern, mark), f"{key}: no focus on '{pattern}'")
            elif kind == "focused":
                check(pump(10, lambda: re.fullmatch(pattern, focused_name(app) or "")), f"{key}: '{pattern}' has the focus")
            else:
                check(pump(10, lambda: heard(kind, pattern, mark)), f"{key}: {kind} '{pattern}'")
        pump(0.3, lambda: False)
    print(f"{len(events)} things heard", flush=True)
    check(not heard("lost", ".*", 0), "the focus never left with its object")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
