#!/usr/bin/env bash
# Builds the browser version with its tests (the web-test preset: the site, the test site and the
# programs the parity tests run under node) into WEB_BUILD_DIR, installing first whatever it and
# the browser tests need: build_site.sh SOURCE_DIR WEB_BUILD_DIR
set -euo pipefail
cd "$1"
build=$2
scripts/web-deps.sh test
export NODE_PATH=/usr/share/nodejs
[ -f "$build/build.ninja" ] || cmake --preset web-test -B "$build"
cmake --build "$build"
