#!/usr/bin/env bash
# quorvel-sim built for node prints byte for byte what the native build prints, for a whole game
# played to level 44 and for random play: sim_parity.sh NATIVE_SIM WEB_SIM_JS
set -euo pipefail
native=$1 web=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The whole game: every level completed along the computer's route and continued, a few seconds
# of the countdown on the way, the last level completed, a new game.
{
  echo start
  for level in $(seq 1 44); do
    echo tick; echo bot
    [ "$level" -lt 44 ] && echo continue
  done
  echo new
} > "$work/whole_game.txt"

# Random play, the same script every run: clicks anywhere on the track, presses, seconds, the bot.
awk 'BEGIN {
  srand(4417)
  for (i = 0; i < 4000; ++i) {
    r = int(rand() * 100)
    if (r < 60) printf "click %s %d\n", substr("abc", int(rand() * 3) + 1, 1), int(rand() * 45)
    else if (r < 75) print "tick"
    else if (r < 80) print "bot"
    else if (r < 85) print "start"
    else if (r < 90) print "continue"
    else if (r < 95) print "quit"
    else print "new"
  }
}' > "$work/random.txt"

status=0
for script in whole_game random; do
  "$native" < "$work/$script.txt" > "$work/$script.native"
  node --no-experimental-fetch "$web" < "$work/$script.txt" > "$work/$script.web"
  lines=$(wc -l < "$work/$script.native")
  if cmp -s "$work/$script.native" "$work/$script.web" && [ "$lines" -eq "$(wc -l < "$work/$script.txt")" ]; then
    echo "$script: $lines report lines, the same from both builds"
  else
    echo "$script: the WebAssembly build's reports differ from the native build's:" >&2
    diff "$work/$script.native" "$work/$script.web" | head -5 >&2 || true
    status=1
  fi
done
# The whole game really reached the last level.
grep -Eq '"level": *44,' "$work/whole_game.native" || { echo "whole_game: level 44 never reached" >&2; status=1; }
exit $status
