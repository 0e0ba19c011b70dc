#!/usr/bin/env bash
# The game side by side with a bare Qt window of its size (bench/bare_window.cpp), in one run under
# one Xvfb: time from exec until the window is mapped, resident memory after start, and wake-ups
# per second while idle, while a level is played (the bare window's --countdown mode repaints a
# label once a second, as the game's countdown does) and while that level is paused. The game and
# the bare window start in ABBA order (game first in odd runs, bare first in even ones), so that
# neither always follows the other, then the countdown closes each run.
#
# How each figure is taken:
#   mapped   map_wait selects SubstructureNotify on the root window (Xvfb runs no window manager,
#            so every top-level window is a child of the root), forks and execs the program and
#            stops the clock at the MapNotify of the window with the program's title.
#   painted  the same clock stopped at the first DamageNotify of that window (X DAMAGE, watched
#            from the window's creation): when the program's first frame reaches the screen.
#            Not a goal of its own; it shows that nothing was merely put off until after the map.
#   memory   VmRSS from /proc/PID/status, SETTLE seconds after the window is mapped.
#   wake-ups voluntary context switches of all the process's threads (/proc/PID/task/*/status),
#            summed at the start and at the end of WINDOW seconds, divided by WINDOW. Idle: right
#            after the memory reading. Playing: the pointer clicks the middle of "&Start" (its
#            logical pixel from bench/layout_point; the bare window has its button there too),
#            then SETTLE seconds pass. Paused: then P is pressed (the keyboard goes to the window
#            under the pointer, Xvfb having no window manager), and SETTLE seconds pass.
#
# Medians come with their spread: the lower and upper quartiles, and the median of the run by run
# ratios beside the ratio of the medians.
#
# Environment: COMPARE_RUNS (15), COMPARE_WINDOW seconds (10), COMPARE_SETTLE seconds (1), and
# COMPARE_BUS=session to run both programs inside a private session bus, as a desktop session
# has one, where the goal for the map is 1.10x (without one, Qt looks for a bus and the goal is
# 1.15x).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

if [ "${COMPARE_BUS:-}" = session ] && [ -z "${QUORVEL_COMPARE_IN_BUS:-}" ]; then
  exec env QUORVEL_COMPARE_IN_BUS=1 dbus-run-session -- "$0" "$@"
fi
map_goal=1.15
[ -n "${QUORVEL_COMPARE_IN_BUS:-}" ] && map_goal=1.10

runs=${COMPARE_RUNS:-15}
window_s=${COMPARE_WINDOW:-10}
settle_s=${COMPARE_SETTLE:-1}

build bench
start=$(build/bench/bench/layout_point Cmdstart)
read -r start_x start_y <<<"$start"
game=build/bench/src/app/quorvel
bare=build/bench/bench/bare_window
map_wait=build/bench/bench/map_wait
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "compare: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own, on the first free number, at 96 dots per inch like the layout.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "compare: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

switches() {  # voluntary context switches of every thread of a process, summed
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'
}

wakeups_per_second() {  # PID: wake-ups per second over the next WINDOW seconds
  local before after
  before=$(switches "$1")
  sleep "$window_s"
  after=$(switches "$1")
  awk -v a="$before" -v b="$after" -v s="$window_s" 'BEGIN { printf "%.2f", (b - a) / s }'
}

# launch TITLE PROGRAM [ARGS...]: starts it under map_wait; sets pid, wid, mapped_ms, painted_ms
# and waiter.
launch() {
  local title=$1; shift
  : >"$work/mapped"
  "$map_wait" "$title" "$@" >"$work/mapped" 2>"$work/map_wait.err" &
  waiter=$!
  for _ in $(seq 3000); do [ -s "$work/mapped" ] && break; kill -0 "$waiter" 2>/dev/null || break; sleep 0.01; done
  if [ ! -s "$work/mapped" ]; then
    echo "compare: no window \"$title\" from $*" >&2; cat "$work/map_wait.err" >&2; exit 1
  fi
  read -r _ pid _ wid _ mapped_ms _ painted_ms <"$work/mapped"
}

finish() {  # ends the program started last, waits for it, and lets the X server settle
  kill "$pid" 2>/dev/null || true
  wait "$waiter" 2>/dev/null || true
  sleep 0.5
}

press_start() {
  xdotool mousemove --window "$wid" "$start_x" "$start_y" click 1
  sleep "$settle_s"
}

rss_kib() { awk '/^VmRSS/ { print $2 }' /proc/"$1"/status; }

press_pause() {
  xdotool key p
  sleep "$settle_s"
}

# One run of a program: "mapped_ms rss_kib idle playing painted_ms paused" ("-" where not taken).
run_game() {
  launch Quorvel "$game"
  sleep "$settle_s"
  local rss idle playing paused
  rss=$(rss_kib "$pid")
  idle=$(wakeups_per_second "$pid")
  press_start
  playing=$(wakeups_per_second "$pid")
  press_pause
  paused=$(wakeups_per_second "$pid")
  finish
  echo "$mapped_ms $rss $idle $playing $painted_ms $paused"
}

run_bare() {
  launch "Bare window" "$bare"
  sleep "$settle_s"
  local rss idle
  rss=$(rss_kib "$pid")
  idle=$(wakeups_per_second "$pid")
  finish
  echo "$mapped_ms $rss $idle - $painted_ms"
}

run_countdown() {
  launch "Bare window" "$bare" --countdown
  sleep "$settle_s"
  press_start
  local playing
  playing=$(wakeups_per_second "$pid")
  finish
  echo "$mapped_ms - - $playing $painted_ms"
}

median() {  # the median of the numbers on standard input
  sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
column_of() { awk -v c="$2" '{ print $c }' "$1" | grep -v '^-$' | median; }
quartiles() {  # FILE COLUMN: "lower-upper" quartiles of that column
  awk -v c="$2" '$c != "-" { print $c }' "$1" | sort -g |
    awk '{ v[NR] = $1 } END { lo = int((NR + 3) / 4); hi = NR + 1 - lo; printf "%s-%s\n", v[lo], v[hi] }'
}
ratios_of() {  # COLUMN: the median of the game's figure over the bare window's, run by run
  paste -d' ' <(awk -v c="$1" '{ print $c }' "$work/game") <(awk -v c="$1" '{ print $c }' "$work/bare") |
    awk '{ printf "%.4f\n", $1 / $2 }' | median
}

echo "Warming up (one uncounted start of each)..."
launch Quorvel "$game"; finish
launch "Bare window" "$bare"; finish

: >"$work/game"; : >"$work/bare"; : >"$work/countdown"
for run in $(seq "$runs"); do
  if ((run % 2)); then
    echo "Run $run of $runs: game, bare window, bare window --countdown (about $((4 * window_s + 6)) s)"
    run_game >>"$work/game"
    run_bare >>"$work/bare"
  else
    echo "Run $run of $runs: bare window, game, bare window --countdown (about $((4 * window_s + 6)) s)"
    run_bare >>"$work/bare"
    run_game >>"$work/game"
  fi
  run_countdown >>"$work/countdown"
done

echo
echo "Each run (mapped ms, VmRSS KiB, wake-ups/s idle, wake-ups/s playing, painted ms, wake-ups/s paused):"
paste -d'|' "$work/game" "$work/bare" "$work/countdown" |
  awk -F'|' '{ printf "  game %-41s bare %-37s countdown %s\n", $1, $2, $3 }'

g_idle=$(column_of "$work/game" 3); b_idle=$(column_of "$work/bare" 3)
g_play=$(column_of "$work/game" 4); c_play=$(column_of "$work/countdown" 4)
g_pause=$(column_of "$work/game" 6)

echo
echo "Medians of $runs runs (quartiles; run by run ratio), machine: $(nproc) cores, $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)$([ -n "${QUORVEL_COMPARE_IN_BUS:-}" ] && echo ", inside a session bus")"
printf "%-28s %22s %22s %20s   %-22s %s\n" figure game "bare window" "game vs bare" goal result
ratio_line() {  # NAME COLUMN GOAL UNIT: one figure with its spread; an empty GOAL is none
  local name=$1 c=$2 goal=$3 unit=$4
  awk -v name="$name" -v goal="$goal" -v unit="$unit" -v g="$(column_of "$work/game" "$c")" \
      -v b="$(column_of "$work/bare" "$c")" -v gq="$(quartiles "$work/game" "$c")" \
      -v bq="$(quartiles "$work/bare" "$c")" -v pr="$(ratios_of "$c")" 'BEGIN {
    split(gq, gs, "-"); split(bq, bs, "-")
    game = sprintf("%.1f (%.1f-%.1f)", g / unit, gs[1] / unit, gs[2] / unit)
    bare = sprintf("%.1f (%.1f-%.1f)", b / unit, bs[1] / unit, bs[2] / unit)
    r = g / b
    printf "%-28s %22s %22s %20s   %-22s %s\n", name, game, bare, sprintf("%.2fx (%.2fx)", r, pr),
      (goal == "" ? "(not a goal)" : "<= " goal "x"), (goal == "" ? "" : (r <= goal ? "met" : "MISSED"))
  }'
}
ratio_line "exec to mapped window (ms)" 1 "$map_goal" 1
ratio_line "exec to first paint (ms)" 5 "" 1
ratio_line "resident memory (MiB)" 2 1.05 1024
awk -v gi="$g_idle" -v bi="$b_idle" -v gp="$g_play" -v cp="$c_play" -v gz="$g_pause" 'BEGIN {
  printf "%-28s %22.2f %22.2f %20s   %-22s %s\n", "wake-ups/s idle", gi, bi, "", "game 0", (gi == 0 ? "met" : "MISSED")
  d = gp - cp
  printf "%-28s %22.2f %22.2f %+20.2f   %-22s %s\n", "wake-ups/s playing", gp, cp, d, "<= countdown + 0.5", (d <= 0.5 ? "met" : "MISSED")
  printf "%-28s %22.2f %22s %20s   %-22s %s\n", "wake-ups/s paused", gz, "", "", "game <= 0.2 (idle)", (gz <= 0.2 ? "met" : "MISSED")
  if (gp < 0.5) print "warning: the game woke less than its countdown would; was \"&Start\" pressed?"
}'
echo "(playing: the bare window in its --countdown mode)"
