#!/usr/bin/env bash
# Installs the build into a fresh staging root (prefix /usr) that the other packaging checks read.
. "$(dirname "$0")/lib.sh"
rm -rf "$QUORVEL_STAGE"
DESTDIR="$QUORVEL_STAGE" cmake --install "$QUORVEL_BUILD_DIR" --prefix /usr >/dev/null
echo "installed into $QUORVEL_STAGE"
