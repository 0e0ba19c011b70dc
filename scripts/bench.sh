#!/usr/bin/env bash
# Builds the benchmark build and runs the benchmarks of the game's handlers: on the headless
# board, then on the real window (Qt's offscreen platform). Arguments go to both benchmark
# programs, e.g. --benchmark_filter=Click or --benchmark_repetitions=5.
# BENCH_CPU=n pins both to one core.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

build bench
pin=()
if [ -n "${BENCH_CPU:-}" ]; then pin=(taskset -c "$BENCH_CPU"); fi

echo "== the rules on the headless board"
"${pin[@]}" build/bench/bench/quorvel_bench_headless "$@"
echo
echo "== the real window, each handler with its repaint"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "${pin[@]}" build/bench/bench/quorvel_bench_window "$@"
