#!/usr/bin/env bash
# Rule: the menu entry's StartupWMClass is the class part of the window's real WM_CLASS, so that
# docks on X11 put the running window under its menu entry. wm_class.sh QUORVEL DESKTOP_ENTRY,
# run under xvfb-run.
set -euo pipefail
program=$1
entry=$2
# The test suite runs on the offscreen platform; WM_CLASS is set by the real X one.
export QT_QPA_PLATFORM=xcb

wanted=$(sed -n '/^\[Desktop Entry\]/,/^\[/{s/^StartupWMClass=//p}' "$entry" | head -n 1)
[ -n "$wanted" ] || { echo "$entry has no StartupWMClass" >&2; exit 1; }

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

if ! window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quorvel$' | head -n 1) || [ -z "$window" ]; then
  echo "the window 'Quorvel' did not map" >&2
  exit 1
fi
# xprop prints: WM_CLASS(STRING) = "instance", "class"
property=$(xprop -id "$window" WM_CLASS)
echo "$property"
class=$(printf '%s\n' "$property" | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
[ -n "$class" ] || { echo "no WM_CLASS class part in: $property" >&2; exit 1; }
[ "$class" = "$wanted" ] || { echo "WM_CLASS class is '$class', StartupWMClass is '$wanted'" >&2; exit 1; }
echo "StartupWMClass=$wanted matches the window"
