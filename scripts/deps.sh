#!/usr/bin/env bash
# Installs the Debian packages that one command of ./dev.sh needs, but only those missing:
# scripts/deps.sh COMMAND. Playing, installing and packaging take the game's build alone; the
# test, benchmark and fuzzing commands take their tools too; the browser's commands go to
# scripts/web-deps.sh. Quiet when everything is already there; uses sudo when not run as root.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

# The game's build: the compiler and the build tools, Qt with its X11 and Wayland platforms
# (qt6-base-dev brings the X11 one), the header-only libraries (quorvel-sim, built with the game,
# writes JSON) and the fonts the window draws with.
game=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-wayland libgl-dev libpcg-cpp-dev nlohmann-json3-dev
      fonts-liberation2 fonts-roboto-unhinted)
# What building the tests adds: GoogleTest, and Qt's private headers for the accessibility tests.
test_build=(libgtest-dev libgmock-dev qt6-base-private-dev)
# What running the whole suite adds: an X server and its tools, a small window manager for it (the
# pause's checks minimise the window and activate another), a Wayland compositor, AT-SPI on a bus
# of its own, the packaging checks' tools and valgrind for the leak checks; the faces the window's
# captions are checked in where Liberation is missing (DejaVu, and URW's Nimbus Sans); and the
# desktop's dark and high-contrast themes the window's colours are checked under (GTK's through
# Qt's GTK platform theme, and qt6ct's palettes).
test_run=(xvfb xauth x11-utils x11-apps xdotool libx11-dev weston openbox fonts-dejavu-core fonts-urw-base35
          qt6-gtk-platformtheme gnome-themes-extra qt6ct
          at-spi2-core dbus dbus-x11 python3-pyatspi
          desktop-file-utils appstream lintian dpkg-dev file valgrind)
# The benchmarks, and the comparison's own X server with its helpers.
bench=(libbenchmark-dev libxdamage-dev)
compare=(xvfb xdotool dbus)  # dbus: its session bus for COMPARE_BUS=session

cmd=${1:?usage: scripts/deps.sh COMMAND}
case "$cmd" in
  run|install) install_missing_packages "${game[@]}" ;;
  deb) install_missing_packages "${game[@]}" dpkg-dev file ;;  # dpkg-buildflags, and CPack's dpkg-shlibdeps
  test)
    install_missing_packages "${game[@]}" "${test_build[@]}" "${test_run[@]}"
    scripts/web-deps.sh test
    ;;
  test-asan) install_missing_packages "${game[@]}" "${test_build[@]}" "${test_run[@]}" ;;
  soak) install_missing_packages "${game[@]}" "${test_build[@]}" ;;
  screenshots)  # the picture tool is built in the debug tree, which finds node for the browser's tests
    node=(); command -v node >/dev/null || node=(nodejs)
    install_missing_packages "${game[@]}" "${test_build[@]}" "${node[@]}"
    ;;
  bench) install_missing_packages "${game[@]}" "${bench[@]}" ;;
  compare) install_missing_packages "${game[@]}" "${bench[@]}" "${compare[@]}" ;;
  fuzz) install_missing_packages "${game[@]}" clang libclang-rt-dev ;;
  web|serve) scripts/web-deps.sh ;;
  web-bench) scripts/web-deps.sh test ;;
  *) echo "deps: no such command: $cmd" >&2; exit 2 ;;
esac
