#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Quorvel need, but only those missing.
# Quiet when everything is already there; uses sudo when not run as root.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

install_missing_packages \
  cmake ninja-build g++ pkg-config \
  qt6-base-dev qt6-wayland libgl-dev libpcg-cpp-dev \
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev \
  fonts-liberation2 fonts-roboto-unhinted \
  xvfb xauth x11-utils xdotool libxdamage-dev weston \
  desktop-file-utils appstream lintian dpkg-dev file \
  clang libclang-rt-dev valgrind \
  qt6-base-private-dev at-spi2-core dbus dbus-x11 python3-pyatspi x11-apps
