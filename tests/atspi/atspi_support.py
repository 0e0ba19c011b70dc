"""What the AT-SPI checks share: a line per check, the failures counted, the event pump, and
finding the application on the bus and the X window to press keys in."""
import subprocess
import time

from gi.repository import GLib

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def pump(seconds, until=lambda: False):
    """Dispatches AT-SPI events for up to `seconds`, or until `until()` holds."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        if until():
            return True
        time.sleep(0.01)
    return until()


def find_window(name, seconds=60):
    """The X window of that name (a pattern), once it shows. xdotool's own --sync gives up with an
    error when a window it looks at goes away mid-search, as a browser's passing windows do."""
    end = time.monotonic() + seconds
    while True:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], capture_output=True,
                               text=True).stdout.split()
        if found or time.monotonic() > end:
            return found[0] if found else None
        time.sleep(0.1)


def find_app(name, seconds=30):
    """The accessible application of that name on the bus, once it is there; None after `seconds`."""
    import pyatspi
    end = time.monotonic() + seconds
    while True:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        if time.monotonic() > end:
            return None
        time.sleep(0.1)
