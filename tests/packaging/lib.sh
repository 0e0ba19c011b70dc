# Shared helpers of the packaging checks; sourced, not run.
# shellcheck shell=bash disable=SC2034  # app_id and here are for the scripts that source this
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
app_id=io.github.quorvel.Quorvel
failures=0

fail() {  # records a failed check and carries on, so one run reports every fault
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}

expected_files() {  # the file list every install and the package must match, sorted
  grep -v '^#' "$here/installed-files.txt" | LC_ALL=C sort
}

same_lists() {  # same_lists WHAT EXPECTED ACTUAL: fails with a diff when the lists differ
  local what=$1 expected=$2 actual=$3
  if ! diff -u <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") >&2; then
    fail "$what differs from installed-files.txt (- expected, + found)"
  fi
}

xml_text() {  # xml_text FILE PATTERN: the text of the first element whose opening tag matches
  sed -n "s|.*<$2>\([^<]*\)</.*|\1|p" "$1" | head -n 1
}
