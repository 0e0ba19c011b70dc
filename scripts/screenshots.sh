#!/usr/bin/env bash
# Pictures of every display state of the real window on Qt's offscreen platform, at pixel ratio 1
# and 2 (QT_SCALE_FACTOR=2, named with an "@2x" suffix), into build/screenshots or the folder
# given (relative to the source tree).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

folder=${1:-build/screenshots}
build debug --target quorvel_screenshots
tool=build/debug/tests/window/quorvel_screenshots
QT_QPA_PLATFORM=offscreen "$tool" "$folder"
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 "$tool" "$folder"
