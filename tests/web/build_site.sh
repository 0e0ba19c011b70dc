#!/usr/bin/env bash
# Builds the web preset (the site, the test site and the programs the parity tests run under
# node), installing first whatever it and the browser tests need: build_site.sh SOURCE_DIR
set -euo pipefail
cd "$1"
scripts/web-deps.sh test
export NODE_PATH=/usr/share/nodejs
[ -f build/web/build.ninja ] || cmake --preset web
cmake --build --preset web
