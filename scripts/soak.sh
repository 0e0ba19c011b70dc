#!/usr/bin/env bash
# A long soak of random play with the tests' optimised build (build/soak): SOAK_EVENTS events
# (default 10^7) from SOAK_SEED (default a fresh seed, printed first), every invariant checked
# after every event. Prints the events run, the checks made and how often each limit of the game
# was reached.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

build soak --target quorvel_reliability_tests
export SOAK_EVENTS=${SOAK_EVENTS:-10000000}
exec build/soak/tests/reliability/quorvel_reliability_tests --gtest_filter=Soak.RandomPlayKeepsEveryInvariant "$@"
