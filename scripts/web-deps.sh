#!/usr/bin/env bash
# Installs what building the browser version needs, and with `test` what its tests need too,
# but only what is missing: Debian packages, then the pinned npm packages of tests/web.
# Quiet when everything is already there; uses sudo when not run as root.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build emscripten libpcg-cpp-dev python3 python3-fonttools python3-brotli
          fonts-liberation2 fonts-roboto-unhinted)
if [ "${1:-}" = test ]; then
  packages+=(chromium)
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != "installed" ]; then
    missing+=("$p")
  fi
done
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing Debian packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The browser driver, at the versions of the lock file; no browser is ever downloaded.
stamp=tests/web/node_modules/.quorvel-lock
if [ "${1:-}" = test ] && ! cmp -s tests/web/package-lock.json "$stamp" 2>/dev/null; then
  echo "Installing the npm packages of tests/web"
  (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
  cp tests/web/package-lock.json "$stamp"
fi
