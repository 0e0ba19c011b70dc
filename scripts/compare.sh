#!/usr/bin/env bash
# The whole-process comparison of the game with a bare Qt window, under Xvfb (bench/compare.sh).
set -euo pipefail
exec "$(dirname "$0")/../bench/compare.sh" "$@"
