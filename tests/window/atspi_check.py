#!/usr/bin/python3
"""The game as a screen reader sees it over AT-SPI: atspi_check.py, with the game running.

Reads the game's accessible tree with pyatspi, checks the playable cells' names and states,
then presses keys with xdotool (no mouse event at all) and checks what the screen shows and the
events a screen reader gets: the focus moving from cell to cell, each click said through the
notification with the cell, its highlight and the running total, the highlight as the "selected"
state. Prints every event it saw.
"""
import re
import struct
import subprocess
import sys

from pathlib import Path

import pyatspi

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "atspi"))
from atspi_support import check, failures, find_app, find_window, pump  # noqa: E402

CELL = re.compile(r"^column (\d+), lane ([abc]), (\d)(.*)$")
events = []


def find_board(app):
    for window in app:
        for child in window:
            if child.getRoleName() == "canvas" and child.name == "Board":
                return child
    return None


def states(obj):
    return obj.getState()


def on_event(event):
    try:
        name = event.source.name
        if event.source.getRoleName() == "notification" and event.source.childCount > 0:
            name = event.source[0].name  # a notification says what its label holds
    except Exception:  # the object may be gone already
        name = "?"
    data = event.any_data if isinstance(event.any_data, str) else ""
    events.append((event.type, event.detail1, name, data))
    print(f"event {event.type} detail1={event.detail1} source={name!r}" + (f" data={data!r}" if data else ""),
          flush=True)


def seen(kind, pattern, detail1=None, since=0):
    """Whether an event of `kind` about an object named like `pattern` came after index `since`."""
    for type_, d1, name, data in events[since:]:
        if type_.startswith(kind) and re.search(pattern, data or name) and (detail1 is None or d1 == detail1):
            return True
    return False


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout.strip()


def pixel(window, x, y):
    """The colour at a pixel of the window on the X server, as 0xRRGGBB, read from xwd's dump."""
    dump = subprocess.run(["xwd", "-id", window, "-silent"], check=True, capture_output=True).stdout
    header = struct.unpack(">25I", dump[:100])
    header_size, byte_order, bits_per_pixel, bytes_per_line, ncolors = (header[0], header[7], header[11], header[12],
                                                                        header[19])
    offset = header_size + 12 * ncolors + y * bytes_per_line + x * bits_per_pixel // 8
    value = int.from_bytes(dump[offset:offset + bits_per_pixel // 8], "big" if byte_order else "little")
    return value & 0xFFFFFF


def cell_pixel(window, column, lane):
    """A pixel inside a cell of the top run, clear of its digit: 2 pixels in from its top left."""
    return pixel(window, (1920 + 600 * column) // 15 + 2, (2760 + 600 * "abc".index(lane)) // 15 + 2)


def complete_by_keys(window):
    """Completes level 1 with the lane letters alone: Home, then a lane for column 1 and one for
    column 0, route after route, until one completes it. Returns the event index before its keys."""
    for upper, lower in ("aa", "ab", "ba", "bb", "bc", "cb", "cc"):
        mark = len(events)
        xdotool("key", "--window", window, "Home", upper, lower)
        pump(10, lambda: seen("object:state-changed:selected", rf"^column 0, lane {lower}", 1, mark))
        if pump(0.5, lambda: seen("object:state-changed:showing", r"^Level completed!$", 1, mark)):
            print(f"lanes {upper} and {lower} complete the level", flush=True)
            return mark
    check(False, "one of the routes of level 1 completes it")
    return len(events)


def status_label(board, caption):
    """The board's status label that begins with `caption`, as "Level : " or "Score : "."""
    for child in board:
        if child.name.startswith(caption):
            return child
    return None


def return_goes_on(window, board, mark):
    """After the key that completed level 1 (its events from `mark` on): "&Continue" has the
    keyboard, and Return starts level 2 without scoring the completed level again."""
    check(pump(10, lambda: seen("object:state-changed:focused", r"^Continue$", 1, mark)),
          "the completing key gives the keyboard to Continue")
    score = status_label(board, "Score : ")
    scored = score.name if score is not None else None
    check(scored is not None and scored != "Score : 0", f"the completion scored ({scored!r})")
    mark = len(events)
    xdotool("key", "--window", window, "Return")
    check(pump(10, lambda: seen("object:property-change:accessible-name", r"^Level : 2$", None, mark)),
          "Return on Continue: the level label says 'Level : 2'")
    level = status_label(board, "Level : ")
    check(level is not None and level.name == "Level : 2", "the level label reads 'Level : 2'")
    check(pump(10, lambda: seen("object:state-changed:focused", r"^column 2, lane b, \d", 1, mark)),
          "the board has the keyboard again, at lane b of column 2")
    check(not seen("object:property-change:accessible-name", r"^Score : ", None, mark)
          and status_label(board, "Score : ").name == scored, f"Return leaves the score at {scored!r}")


def main():
    app = find_app("Quorvel")
    check(app is not None, "the game's application is on the accessibility bus")
    if app is None:
        return 1
    board = find_board(app)
    check(board is not None, "the window holds the board, a canvas named 'Board'")
    if board is None:
        return 1

    cells = {}
    for child in board:
        match = CELL.match(child.name) if child.getRoleName() == "push button" else None
        if match:
            cells[(int(match.group(1)), match.group(2))] = child
    check(len(cells) == 135, f"135 playable cells named 'column C, lane L, D' ({len(cells)} found)")
    check(all(pyatspi.STATE_FOCUSABLE in states(c).getStates() for c in cells.values()), "every cell is focusable")
    check(not any(states(c).contains(pyatspi.STATE_SHOWING) for c in cells.values()),
          "between games no playable cell is showing")

    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:focused",
                                           "object:state-changed:selected",
                                           "object:property-change:accessible-name",
                                           "object:state-changed:showing")

    window = find_window("^Quorvel$")
    check(window is not None, "the window shows")
    if window is None:
        return 1
    xdotool("windowfocus", "--sync", window)

    mark = len(events)
    xdotool("key", "--window", window, "alt+s")
    check(pump(10, lambda: seen("object:state-changed:focused", r"^column 1, lane b, \d$", 1, mark)),
          "Alt+S: the focus goes to lane b of column 1")
    b1, b0, a0 = cells[(1, "b")], cells[(0, "b")], cells[(0, "a")]
    check(states(b1).contains(pyatspi.STATE_FOCUSED) and states(b1).contains(pyatspi.STATE_SHOWING),
          f"{b1.name!r} is focused and showing")
    check(not states(cells[(2, "b")]).contains(pyatspi.STATE_SHOWING), "column 2 is not showing at level 1")
    # The decorative board's digits showed when the reader first read the tree; it is told they went.
    solution = [c for c in board if c.getRoleName() == "label" and CELL.match(c.name)]
    check(len(solution) == 135 and not any(states(c).contains(pyatspi.STATE_SHOWING) for c in solution),
          "the decorative board's 135 digits are no longer showing")

    mark = len(events)
    xdotool("key", "--window", window, "space")
    check(pump(10, lambda: seen("object:state-changed:selected", r"^column 1, lane b", 1, mark)),
          "Space: lane b of column 1 becomes selected")
    check(pump(10, lambda: seen("object:state-changed:focused", r"^column 0, lane b, \d$", 1, mark)),
          "the cursor moves on: lane b of column 0 has the focus, by its plain name")
    check(pump(10, lambda: seen("object:state-changed:showing", r"^column 1, lane b, \d, selected, total -?\d+$", 1,
                                mark)),
          "the board's notification says the clicked cell, selected, with the running total")
    check(states(b1).contains(pyatspi.STATE_SELECTED), f"{b1.name!r} is selected")
    check(pump(5, lambda: cell_pixel(window, 1, "b") == 0x00FF00), "lane b of column 1 is pure green on the screen")
    check(cell_pixel(window, 0, "b") != 0x00FF00, "lane b of column 0 is not green yet")

    mark = len(events)
    xdotool("key", "--window", window, "space")
    check(pump(10, lambda: seen("object:state-changed:selected", r"^column 0, lane b", 1, mark)),
          "a second Space: lane b of column 0 becomes selected")
    check(pump(5, lambda: cell_pixel(window, 0, "b") == 0x00FF00), "lane b of column 0 is pure green on the screen")
    check(pump(10, lambda: seen("object:property-change:accessible-name", r"^column 0, lane b, \d, selected$", None,
                                mark)),
          "the focused cell's name says it is selected, and no more")
    # (Lane b all the way may happen to be the route: then "Level completed!" follows.)
    check(pump(10, lambda: seen("object:state-changed:showing", r"^column 0, lane b, \d, selected, total -?\d+", 1,
                                mark)),
          "where the focus stays, the board's notification says the cell and the total")

    # Lane b all the way may be a route that completes the level: the key then hands the keyboard
    # to "&Continue", and Return goes on to level 2, where the rest is checked.
    level = 1
    if pump(0.5, lambda: seen("object:state-changed:showing", r"^Level completed!$", 1, mark)):
        return_goes_on(window, board, mark)
        level = 2
        mark = len(events)
        xdotool("key", "--window", window, "End")
        check(pump(10, lambda: seen("object:state-changed:focused", r"^column 0, lane b, \d", 1, mark)),
              "End: lane b of column 0 has the focus")

    mark = len(events)
    xdotool("key", "--window", window, "Up")
    check(pump(10, lambda: seen("object:state-changed:focused", r"^column 0, lane a, \d", 1, mark)),
          "Up: lane a of column 0 has the focus")
    check(states(a0).contains(pyatspi.STATE_FOCUSED), f"{a0.name!r} is focused")
    # The frame's top strip lies 2 and 3 pixels above the cell.
    check(pump(5, lambda: pixel(window, 128 + 8, 184 - 2) == 0xFFFF00), "the yellow frame stands around lane a")
    check(pixel(window, 128 + 8, 224 - 2) != 0xFFFF00, "and no longer around lane b")

    mark = len(events)
    xdotool("key", "--window", window, "t")
    check(pump(10, lambda: seen("object:state-changed:showing", r"^Score to count: -?\d+, Total: -?\d+, Time : \d+, "
                                rf"Level : {level}, Score : \d+(, Level completed!)?$", 1, mark)),
          "T: the board's notification says the whole status")

    if level == 1:
        mark = complete_by_keys(window)
        return_goes_on(window, board, mark)
    pump(0.5)
    print(f"{len(events)} events seen", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
