#!/usr/bin/env bash
# One entry point for developers: installs what is missing, configures, builds, and then runs,
# tests, benchmarks or packages the game. Run without arguments to play.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/lib.sh

usage() {
  cat >&2 <<'USAGE'
usage: ./dev.sh [command]
  run        build (release) and start the game (the default)
  test       build (debug) and run the whole test suite
  test-asan  the test suite under AddressSanitizer and UndefinedBehaviorSanitizer
  bench      build and run the benchmarks
  compare    the whole-process comparison with a bare Qt window, under Xvfb
  soak       a long randomized soak of the game (SOAK_EVENTS, SOAK_SEED)
  fuzz       a long libFuzzer run of the game's event stream
  screenshots [folder]
             pictures of every display state at pixel ratio 1 and 2 (default build/screenshots)
  install    install into PREFIX (default /usr/local)
  deb        build the Debian package into build/deb
USAGE
}

cmd=${1:-run}
[ $# -gt 0 ] && shift
case "$cmd" in -h|--help|help) usage; exit 0 ;; esac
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
  compare)
    exec bench/compare.sh "$@"
    ;;
  bench|soak|fuzz|screenshots|install|deb)
    exec "scripts/$cmd.sh" "$@"
    ;;
  *)
    usage
    exit 2
    ;;
esac
