#!/usr/bin/env bash
# Runs a command on an X display with a window manager: with_wm.sh COMMAND [ARGUMENTS...], under
# xvfb-run. Starts openbox, waits until it manages the screen, runs the command and ends openbox.
# Minimising a window, and another window taking the focus, need a window manager that does them.
set -euo pipefail
if ! command -v openbox >/dev/null; then
  echo "with_wm.sh: openbox is missing; scripts/deps.sh test (or ./dev.sh test) installs it" >&2
  exit 1
fi
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true' EXIT
# A window manager says it runs by the root window's _NET_SUPPORTING_WM_CHECK.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "with_wm.sh: openbox did not start" >&2; exit 1; }
"$@"
