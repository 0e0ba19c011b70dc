#!/usr/bin/env bash
# The game as a screen reader sees it: atspi_test.sh QUORVEL ATSPI_CHECK [ARGUMENTS...], run under
# xvfb-run and dbus-run-session. Starts the accessibility bus and switches it on, as a desktop does when a
# screen reader runs, starts the game on the X display, and has the pyatspi check read it.
set -euo pipefail
program=$1
checker=$2
shift 2
export QT_QPA_PLATFORM=xcb
export NO_AT_BRIDGE=0

# The session bus starts the accessibility bus on the first request for its address.
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress >/dev/null
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

status=0
timeout 120 /usr/bin/python3 "$checker" "$@" || status=$?
exit "$status"
