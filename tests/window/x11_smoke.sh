#!/usr/bin/env bash
# The real program on an X display: x11_smoke.sh QUORVEL WM_CLOSE, run under xvfb-run.
# Its window "Quorvel" must map, and a window manager's close request must end it with status 0.
# The game takes no command line, so Qt's own options given to it change nothing either.
set -euo pipefail
program=$1
wm_close=$2
# The test suite runs on the offscreen platform; this test is about the real X one.
export QT_QPA_PLATFORM=xcb

"$program" -qwindowtitle Other -reverse &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

if ! window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quorvel$' | head -n 1) || [ -z "$window" ]; then
  echo "the window 'Quorvel' did not map" >&2
  exit 1
fi
geometry=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
echo "window $window mapped, $geometry"
[ "$geometry" = "1006x603" ] || { echo "client area is $geometry, not 1006x603" >&2; exit 1; }

"$wm_close" "$window"
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the program did not end after the close request" >&2
  exit 1
fi
trap - EXIT
status=0
wait "$pid" || status=$?
echo "the program ended with status $status"
exit "$status"
