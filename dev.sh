#!/usr/bin/env bash
# One entry point for developers: installs what is missing, configures, builds, and then runs,
# tests, benchmarks or packages the game.  Usage: ./dev.sh run|test|bench|soak|install|deb
set -euo pipefail
cd "$(dirname "$0")"

jobs=$(nproc 2>/dev/null || echo 2)

quietly() {  # runs a command, showing its output only when it fails
  local log; log=$(mktemp)
  if "$@" >"$log" 2>&1; then rm -f "$log"; else local rc=$?; cat "$log" >&2; rm -f "$log"; return $rc; fi
}

build() {  # build PRESET [cmake --build options...]
  local preset=$1; shift
  [ -f "build/$preset/build.ninja" ] || quietly cmake --preset "$preset"
  quietly cmake --build --preset "$preset" --parallel "$jobs" "$@"
}

cmd=${1:-run}
[ $# -gt 0 ] && shift
scripts/deps.sh

case "$cmd" in
  run)
    build release
    exec build/release/src/app/quorvel "$@"
    ;;
  test)
    build debug
    ctest --preset debug --parallel "$jobs" "$@"
    ;;
  test-asan)
    build asan
    ctest --preset asan --parallel "$jobs" "$@"
    ;;
  *)
    echo "usage: ./dev.sh run|test|test-asan" >&2
    exit 2
    ;;
esac
