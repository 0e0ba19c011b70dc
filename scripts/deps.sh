#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Quorvel need, but only those missing.
# Quiet when everything is already there; uses sudo when not run as root.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libpcg-cpp-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-roboto-unhinted
  xvfb xauth x11-utils xdotool libxdamage-dev
  desktop-file-utils appstream lintian dpkg-dev file
  clang libclang-rt-dev valgrind
  qt6-base-private-dev at-spi2-core dbus dbus-x11 python3-pyatspi x11-apps
)

missing=()
for p in "${packages[@]}"; do
  if [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != "installed" ]; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing Debian packages: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
