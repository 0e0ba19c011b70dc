#!/usr/bin/env bash
# The churn draws the same levels natively and in WebAssembly when the clock is set by hand:
# churn_parity.sh NATIVE_CHURN_DRAWS WEB_CHURN_DRAWS_JS
set -euo pipefail
native=$1 web=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Clock steps in microseconds: none, below one tick, exactly on ticks, and long waits.
awk 'BEGIN {
  srand(9001)
  print 0; print 1999; print 1; print 2000; print 4000000
  for (i = 0; i < 300; ++i) print int(rand() * 50000)
}' > "$work/steps.txt"
"$native" < "$work/steps.txt" > "$work/native.txt"
node --no-experimental-fetch "$web" < "$work/steps.txt" > "$work/web.txt"
if ! cmp -s "$work/native.txt" "$work/web.txt"; then
  echo "the churn draws differently in WebAssembly:" >&2
  diff "$work/native.txt" "$work/web.txt" | head -5 >&2 || true
  exit 1
fi
# The steps must have made a difference to the draws: not every level of one number the same.
distinct=$(sort -u "$work/native.txt" | wc -l)
[ "$distinct" -gt 250 ] || { echo "only $distinct distinct draws" >&2; exit 1; }
echo "$(wc -l < "$work/native.txt") draws, the same from both builds"
