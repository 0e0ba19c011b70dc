#!/usr/bin/env bash
# Builds the browser version with its tests (the web-test preset: the site, the test site and the
# programs the parity tests run under node) into WEB_BUILD_DIR: build_site.sh SOURCE_DIR
# WEB_BUILD_DIR. It installs nothing: scripts/deps.sh test (run by ./dev.sh test) does; a tool or
# the npm packages missing is said in one line, and the fixture fails.
set -euo pipefail
cd "$1"
build=$2
missing() {
  echo "web.build_site: $1 is missing; scripts/deps.sh test (or ./dev.sh test) installs it" >&2
  exit 1
}
for tool in emcc node cmake ninja chromium firefox-esr WebKitWebDriver Xvfb; do
  command -v "$tool" >/dev/null || missing "$tool"
done
[ -f tests/web/node_modules/.quorvel-lock ] && cmp -s tests/web/package-lock.json tests/web/node_modules/.quorvel-lock ||
  missing "the npm packages of tests/web at its lock file's versions"
export NODE_PATH=/usr/share/nodejs
[ -f "$build/build.ninja" ] || cmake --preset web-test -B "$build"
cmake --build "$build"
