#!/usr/bin/env bash
# Where --help points for more: to the manual page where the install put one beside the program,
# else to the README. manual.sh QUORVEL BUILD_DIR: the program in its build tree, then installed
# with cmake --install into a prefix of its own, with its page compressed, uncompressed or
# missing, and started through a link from another folder.
set -euo pipefail
program=$1
build=$2
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
installed=$(find "$work/prefix" -type f -name quorvel)
page=$(find "$work/prefix" -type f -name quorvel.6.gz)
[ -x "$installed" ] && [ -f "$page" ] || { echo "FAIL: the install holds no program or no manual page" >&2; exit 1; }
mkdir "$work/elsewhere"
ln -s "$installed" "$work/elsewhere/quorvel"

manual="More in its manual page: man 6 quorvel"
readme="More in README.md"
# check NAME PROGRAM EXPECTED: --help ends with the EXPECTED pointer, and names no other
check() {
  local name=$1 started=$2 expected=$3 other=$readme out
  [ "$expected" = "$readme" ] && other=$manual
  out=$("$started" --help) || { fail "$name: --help failed"; return; }
  grep -qF -- "$expected" <<<"$out" || fail "$name: --help lacks '$expected'"
  if grep -qF -- "$other" <<<"$out"; then fail "$name: --help says '$other'"; fi
}

#     name                                     program                    points to
check "in the build tree"                      "$program"                 "$readme"
check "installed"                              "$installed"               "$manual"
check "through a link from another folder"     "$work/elsewhere/quorvel"  "$manual"
gunzip "$page"
check "installed, the page uncompressed"       "$installed"               "$manual"
rm "${page%.gz}"
check "installed, without its page"            "$installed"               "$readme"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
