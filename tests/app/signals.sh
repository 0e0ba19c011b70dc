#!/usr/bin/env bash
# The end of the game on a signal: signals.sh QUORVEL, on Qt's offscreen platform.
# SIGTERM and SIGINT quit the event loop and the program exits with status 0, as when its window
# is closed; a SIGINT that was ignored when the game was started stays ignored.
set -euo pipefail
program=$1
export QT_QPA_PLATFORM=offscreen
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# Background jobs of a script start with SIGINT ignored; with job control they do not.
set -m

# The signals a process catches, from its status in /proc: one bit per signal, bit N-1 for N.
caught() { awk '/^SigCgt:/ { print $2 }' "/proc/$1/status"; }
ignored() { awk '/^SigIgn:/ { print $2 }' "/proc/$1/status"; }
has_bit() { [ $((0x$1 >> ($2 - 1) & 1)) -eq 1 ]; }

# Waits until the game catches SIGTERM, which it does from the moment its event loop can hear it.
wait_until_listening() {
  local pid=$1
  for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || return 1
    has_bit "$(caught "$pid")" 15 && return 0
    sleep 0.1
  done
  return 1
}

ends_cleanly() {  # ends_cleanly NAME PID SIGNAL
  local name=$1 pid=$2 signal=$3 status=0
  kill -s "$signal" "$pid"
  wait "$pid" || status=$?
  echo "$name: status $status after SIG$signal"
  [ "$status" -eq 0 ] || fail "$name: status $status after SIG$signal, expected 0"
}

for signal in TERM INT; do
  "$program" 2>/dev/null &
  pid=$!
  if ! wait_until_listening "$pid"; then
    fail "SIG$signal: the game never caught SIGTERM"
    kill -s KILL "$pid" 2>/dev/null || true
    continue
  fi
  has_bit "$(caught "$pid")" 2 || fail "SIG$signal: the game does not catch SIGINT"
  ends_cleanly "SIG$signal" "$pid" "$signal"
done

# Started with SIGINT ignored, as nohup-like launchers and scripts do.
(trap '' INT && exec "$program" 2>/dev/null) &
pid=$!
if wait_until_listening "$pid"; then
  has_bit "$(ignored "$pid")" 2 || fail "SIGINT ignored at start: no longer ignored"
  ! has_bit "$(caught "$pid")" 2 || fail "SIGINT ignored at start: caught by the game"
  ends_cleanly "SIGINT ignored at start" "$pid" TERM
else
  fail "SIGINT ignored at start: the game never caught SIGTERM"
  kill -s KILL "$pid" 2>/dev/null || true
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
