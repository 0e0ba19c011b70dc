#!/usr/bin/env bash
# Checks the installed desktop entry: valid, and pointing at the installed program and icon.
. "$(dirname "$0")/lib.sh"
cd "$QUORVEL_STAGE"
entry=usr/share/applications/$app_id.desktop

key() {  # the value of KEY in the [Desktop Entry] group
  sed -n "/^\[Desktop Entry\]/,/^\[/{s/^$1=//p}" "$entry" | head -n 1
}

# Rule: desktop-file-validate accepts the entry without a single error, warning or hint.
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate failed"
[ -z "$report" ] || fail "desktop-file-validate reports: $report"

# Rule: Exec starts the installed program, found on PATH by its bare name.
exec_line=$(key Exec)
program=${exec_line%% *}
[ "$program" = "${program##*/}" ] || fail "Exec=$exec_line uses a path, not the program's name"
[ -x "usr/bin/$program" ] || fail "Exec=$exec_line names no installed program in usr/bin"

# Rule: Icon is a theme name (no path, no extension) that the hicolor theme holds as SVG and PNG.
icon=$(key Icon)
[ "$icon" = "$app_id" ] || fail "Icon=$icon, want the application id $app_id"
[ -f "usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon.svg"
[ -f "usr/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "no 48x48 icon $icon.png"

# Rule: the entry is a game for the menus, in a version Debian 12's tools understand.
[ "$(key Version)" = 1.4 ] || fail "Version=$(key Version), want 1.4"
for category in Game LogicGame; do
  case ";$(key Categories)" in *";$category;"*) ;; *) fail "Categories=$(key Categories) lacks $category" ;; esac
done
[ -n "$(key Comment)" ] || fail "no Comment"
[ -n "$(key Keywords)" ] || fail "no Keywords"
finish
