#!/usr/bin/env bash
# Checks the installed manual page: in section 6, parsable for whatis, rendering without warnings.
. "$(dirname "$0")/lib.sh"
cd "$QUORVEL_STAGE"
page=usr/share/man/man6/quorvel.6.gz

# Rule: the page declares itself as quorvel(6), matching the folder it is installed in.
zcat "$page" | grep -q '^\.TH QUORVEL 6 ' || fail "the .TH line does not name QUORVEL in section 6"

# Rule: the NAME section gives apropos/whatis a "quorvel - summary" entry.
whatis=$(lexgrog "$page" 2>&1) || fail "lexgrog cannot parse the NAME section: $whatis"
case "$whatis" in *'"quorvel - '?*'"'*) ;; *) fail "whatis entry is $whatis" ;; esac

# Rule: groff renders the page without a single warning (as lintian checks it).
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
  man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || fail "man failed on the page"
[ -z "$warnings" ] || fail "groff warns: $warnings"
finish
