#!/usr/bin/env bash
# Installs what building the browser version needs, and with `test` what its tests need too,
# but only what is missing: Debian packages, then the pinned npm packages of tests/web.
# Quiet when everything is already there; uses sudo when not run as root.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

packages=(cmake ninja-build emscripten libpcg-cpp-dev nlohmann-json3-dev python3 python3-fonttools python3-brotli
          fonts-liberation2 fonts-roboto-unhinted)
if [ "${1:-}" = test ]; then
  # The three engines the browser tests drive: Chromium, Firefox (Gecko) and WebKit, whose
  # driver starts the MiniBrowser of libwebkit2gtk and needs an X display, which Xvfb gives.
  packages+=(chromium firefox-esr webkit2gtk-driver xvfb)
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi
install_missing_packages "${packages[@]}"
[ "${1:-}" = test ] || exit 0

# The node the pinned browser driver asks for ("node": ">=18" in the lock file), against the one
# installed, so that a node too old is named now rather than by the first browser test.
lock=tests/web/package-lock.json
needed=$(node -e '
  const lock = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
  const engines = (lock.packages["node_modules/playwright-core"] || {}).engines || {};
  process.stdout.write((/>=\s*(\d+)/.exec(engines.node || "") || [, "0"])[1]);' "$lock")
have=$(node -p 'process.versions.node')
if [ "${have%%.*}" -lt "$needed" ]; then
  echo "web-deps: node $have is installed, but the browser driver pinned in $lock needs node $needed or newer; install a newer nodejs or pin an older playwright-core in tests/web/package.json" >&2
  exit 1
fi

# The browser driver, at the versions of the lock file; no browser is ever downloaded.
stamp=tests/web/node_modules/.quorvel-lock
if ! cmp -s "$lock" "$stamp" 2>/dev/null; then
  echo "Installing the npm packages of tests/web"
  log=$(mktemp)
  if ! (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund) >"$log" 2>&1; then
    echo "web-deps: npm ci failed in tests/web; its last lines:" >&2
    # npm follows a usage error with the command's whole help, which would hide the error itself
    sed -e '/^npm error Usage:/,/A complete log/{/A complete log/!d;}' "$log" | tail -n 20 >&2
    echo "web-deps: retry with: (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci)" >&2
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
  cp "$lock" "$stamp"
fi
