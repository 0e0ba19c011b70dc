#!/usr/bin/env bash
# Builds the Debian package from a release build: build/deb/quorvel_<version>_<arch>.deb.
# DEB_OUT_DIR and DEB_BUILD_DIR move the package and the build tree (the tests use this).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

out=${DEB_OUT_DIR:-build/deb}
tree=${DEB_BUILD_DIR:-$out/release}

# Compiled with all of Debian's hardening flags, as a package built by dpkg-buildpackage would be, and
# with the program in /usr/games, where Debian puts the binaries of games. Only what the package
# installs is built: the developer tools (quorvel-sim, tests) stay out, and installing does not
# first build everything.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
quietly cmake --preset release -B "$tree" \
  -DQUORVEL_BUILD_TESTS=OFF \
  -DCMAKE_INSTALL_BINDIR=games \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
quietly cmake --build "$tree" --parallel "$jobs" --target quorvel

# CPack stages in a folder of its own; only the finished package is moved next to the tree.
staging="$tree/cpack"
rm -rf "$staging"
quietly cpack --config "$tree/CPackConfig.cmake" -B "$staging"
mkdir -p "$out"
for deb in "$staging"/*.deb; do
  mv -f "$deb" "$out/"
  echo "$out/$(basename "$deb")"
done
