#!/usr/bin/env bash
# The real program on a Wayland compositor: wayland.sh QUORVEL, under Weston's headless backend.
# From the client side of the protocol log (WAYLAND_DEBUG=client): the window is an xdg toplevel
# titled "Quorvel", with the game's application id, a minimum size of 1006 x 603 at three quarters
# (755 x 453) and no maximum, and a frame of it is committed; then SIGTERM ends the program with
# status 0.
# Exits 77 (skipped) when Weston is not installed.
set -euo pipefail
program=$1
if ! command -v weston >/dev/null; then
  echo "weston is not installed: skipped"
  exit 77
fi

runtime=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-wayland.XXXXXX")
chmod 700 "$runtime"
socket=quorvel-test-$$
weston_pid=
game_pid=
cleanup() {
  [ -z "$game_pid" ] || kill -s KILL "$game_pid" 2>/dev/null || true
  [ -z "$weston_pid" ] || kill "$weston_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT
show_logs() {
  echo "--- weston's log" >&2
  cat "$runtime/weston.log" >&2 || true
  echo "--- the game's standard error" >&2
  tail -n 60 "$runtime/client.log" >&2 || true
}

env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" \
  weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --no-config \
  --log="$runtime/weston.log" &
weston_pid=$!
for _ in $(seq 200); do
  [ -S "$runtime/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -S "$runtime/$socket" ]; then
  echo "weston did not open its socket $runtime/$socket" >&2
  show_logs
  exit 1
fi

env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
  WAYLAND_DEBUG=client "$program" 2>"$runtime/client.log" &
game_pid=$!

# What the client asked of each toplevel, from its requests (the lines marked "->"): title,
# application id, size limits, and whether its surface was committed with a buffer attached.
toplevels() {
  awk '
    !/ -> / { next }
    match($0, /xdg_surface@[0-9]+, wl_surface@[0-9]+\)/) && /get_xdg_surface/ {
      split(substr($0, RSTART, RLENGTH), ids, /[@,)]/); surface_of[ids[2]] = ids[4]
    }
    /\.get_toplevel\(/ {
      match($0, /xdg_surface@[0-9]+/); xdg = substr($0, RSTART + 12, RLENGTH - 12)
      match($0, /new id xdg_toplevel@[0-9]+/); top = substr($0, RSTART + 20, RLENGTH - 20)
      toplevel_surface[top] = surface_of[xdg]; order[++count] = top
    }
    match($0, /xdg_toplevel@[0-9]+\./) {
      top = substr($0, RSTART + 13, RLENGTH - 14)
      request = substr($0, RSTART + RLENGTH); sub(/\r?$/, "", request)
      if (request ~ /^set_title\(/) title[top] = substr(request, 11, length(request) - 11)
      if (request ~ /^set_app_id\(/) app_id[top] = substr(request, 12, length(request) - 12)
      if (request ~ /^set_min_size\(/) { gsub(/[^0-9,]/, "", request); sub(/,/, "x", request); min[top] = request }
      if (request ~ /^set_max_size\(/) { gsub(/[^0-9,]/, "", request); sub(/,/, "x", request); max[top] = request }
    }
    match($0, /wl_surface@[0-9]+\.attach\(wl_buffer@[0-9]+/) {
      split(substr($0, RSTART, RLENGTH), ids, /[@.]/); attached[ids[2]] = 1
    }
    match($0, /wl_surface@[0-9]+\.commit\(\)/) {
      split(substr($0, RSTART, RLENGTH), ids, /[@.]/); if (attached[ids[2]]) framed[ids[2]] = 1
    }
    END {
      for (i = 1; i <= count; i++) {
        top = order[i]
        printf "title=%s app_id=%s min=%s max=%s frame=%s\n", title[top], app_id[top], min[top], max[top],
          framed[toplevel_surface[top]] ? "committed" : "none"
      }
    }' "$runtime/client.log"
}

summary=
for _ in $(seq 300); do
  summary=$(toplevels)
  case $summary in *frame=committed*) break ;; esac
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
echo "toplevels: ${summary:-none}"
expected='title="Quorvel" app_id="io.github.quorvel.Quorvel" min=755x453 max=0x0 frame=committed'
if [ "$summary" != "$expected" ]; then
  echo "expected one toplevel: $expected" >&2
  show_logs
  exit 1
fi

kill -s TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=
echo "the program ended with status $status after SIGTERM"
if [ "$status" -ne 0 ]; then
  show_logs
  exit 1
fi
