#!/usr/bin/env bash
# One entry point for developers: installs what the command needs and is missing, configures,
# builds, and then runs, tests, benchmarks or packages the game. Run without arguments to play.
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
  web        build the browser version into build/web/site
  serve      build the browser version and serve it on http://127.0.0.1:8000/
  web-bench  the browser version's figures beside a bare page and two floor pages, in headless
             Chromium, and its loads in Firefox and WebKit
             (built with its figures' site into build/web-bench)
USAGE
}

cmd=${1:-run}
[ $# -gt 0 ] && shift
case "$cmd" in -h|--help|help) usage; exit 0 ;; esac
case "$cmd" in
  run|test|test-asan|compare|bench|soak|fuzz|screenshots|install|deb|web|serve|web-bench) scripts/deps.sh "$cmd" ;;
  *) usage; exit 2 ;;
esac

case "$cmd" in
  run)
    settle_tree release QUORVEL_BUILD_TESTS:BOOL=OFF  # a tree from when it had the tests
    build release
    exec build/release/src/app/quorvel "$@"
    ;;
  test)
    settle_tree debug QUORVEL_WEB_TESTS:BOOL=ON  # a tree from before the browser tests
    build debug
    with_private_runtime_dir
    ctest --preset debug --parallel "$jobs" "$@"
    ;;
  test-asan)
    build asan
    with_private_runtime_dir
    ctest --preset asan --parallel "$jobs" "$@"
    ;;
  compare)
    exec bench/compare.sh "$@"
    ;;
  bench|soak|fuzz|screenshots|install|deb)
    exec "scripts/$cmd.sh" "$@"
    ;;
  web)
    build web
    echo "The site is in build/web/site"
    ;;
  serve)
    build web
    echo "Serving build/web/site on http://127.0.0.1:8000/ (Ctrl+C stops)"
    exec python3 -m http.server --bind 127.0.0.1 --directory build/web/site 8000
    ;;
  web-bench)
    build web-bench
    exec node bench/web_bench.mjs build/web-bench/site build/web-bench/bench-site
    ;;
  *)
    usage
    exit 2
    ;;
esac
