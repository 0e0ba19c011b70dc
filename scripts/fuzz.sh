#!/usr/bin/env bash
# Builds the libFuzzer target over the player's event stream with clang (build/fuzz) and runs it.
# Arguments go to libFuzzer; without any it runs for ten minutes. CI: scripts/fuzz.sh -max_total_time=60
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

build fuzz

# Each byte is one event (see fuzz/event_stream_fuzz.cpp). A few whole games start the corpus off,
# so that the fuzzer begins from the deep states: the last level, a level completed again and again, a time-out,
# a level paused and going on mid-second.
start='\207' cont='\210' quit='\211' new='\212' tick='\213' bot='\310' step='\330' pause='\377'
part='\264' pause_key='\276' away='\303'  # 90 ms of the countdown's clock, P, out of sight
repeat() { local i; for ((i = 0; i < $2; i++)); do printf '%b' "$1"; done; }
seed_corpus() {
  local dir=$1
  { printf '%b' "$start"; repeat "$bot$cont" 43; printf '%b' "$bot$new$start"; } >"$dir/seed-last-level"
  { printf '%b' "$start$bot"; repeat "$step" 300; printf '%b' "$cont$bot"; } >"$dir/seed-repeated-completion"
  { printf '%b' "$start"; repeat "$tick" 150; printf '%b' "$new"; } >"$dir/seed-time-out"
  { printf '%b' "$start"; repeat "$step$pause" 5; printf '%b' "$bot$cont$quit$new$start"; } >"$dir/seed-quit"
  { printf '%b' "$start"; repeat "$bot$cont" 40; repeat "$step" 120; } >"$dir/seed-route-walk"
  { printf '%b' "$start"; repeat "$part$pause_key$tick$step$pause_key$away$tick$step$pause_key" 40; } >"$dir/seed-paused"
}

corpus=build/fuzz/corpus
mkdir -p "$corpus"
[ -n "$(ls -A "$corpus")" ] || seed_corpus "$corpus"

[ $# -gt 0 ] || set -- -max_total_time=600
exec build/fuzz/fuzz/quorvel_fuzz -artifact_prefix=build/fuzz/ -max_len=8192 -print_final_stats=1 "$@" "$corpus"
