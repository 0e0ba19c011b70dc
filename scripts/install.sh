#!/usr/bin/env bash
# Builds the release build and installs it into PREFIX (default /usr/local), with sudo when
# the prefix is not writable and we are not root.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

prefix=${PREFIX:-/usr/local}
settle_tree release QUORVEL_BUILD_TESTS:BOOL=OFF  # a tree from when the release build had the tests
build release

sudo=()
needs_sudo() {  # true when some folder the install writes into exists and is not ours to write
  local probe=$prefix
  while [ ! -e "$probe" ]; do probe=$(dirname "$probe"); done
  [ -w "$probe" ] || return 0
  local dir
  for dir in "$prefix/bin" "$prefix/share"; do
    if [ -e "$dir" ] && [ ! -w "$dir" ]; then return 0; fi
  done
  return 1
}
if [ "$(id -u)" -ne 0 ] && needs_sudo; then sudo=(sudo); fi
"${sudo[@]}" cmake --install build/release --prefix "$prefix"
