#!/usr/bin/env bash
# Builds the Debian package and checks its control fields, its contents and lintian's verdict.
. "$(dirname "$0")/lib.sh"

packages=$("$QUORVEL_SOURCE_DIR/scripts/deb.sh" 2>&1) || { echo "$packages" >&2; fail "scripts/deb.sh failed"; finish; }
# Rule: one command gives one package, named the Debian way.
[ "$(printf '%s\n' "$packages" | wc -l)" -eq 1 ] || fail "expected one package, got: $packages"
deb=$(printf '%s\n' "$packages" | head -n 1)
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "quorvel_${QUORVEL_VERSION}_$arch.deb" ] || fail "package file is $(basename "$deb")"
[ -f "$deb" ] || finish

field() { dpkg-deb -f "$deb" "$1"; }

# Rule: the control fields name the game, its version and section, and its maintainer.
[ "$(field Package)" = quorvel ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$QUORVEL_VERSION" ] || fail "Version: $(field Version)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ "$(field Description | wc -l)" -gt 1 ] || fail "Description has no long description"

# Rule: Depends holds the computed shared libraries and the fonts the window draws with.
depends=",$(field Depends | tr -d ' '),"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 \
              fonts-liberation2 fonts-roboto-unhinted qt6-qpa-plugins; do
  case "$depends" in
    *",$needed,"* | *",$needed("*) ;;
    *) fail "Depends lacks $needed: $(field Depends)" ;;
  esac
done

# Rule: Qt's Wayland platform is recommended, so a Wayland session gets a native window.
recommends=",$(field Recommends | tr -d ' '),"
case "$recommends" in
  *",qt6-wayland,"* | *",qt6-wayland("*) ;;
  *) fail "Recommends lacks qt6-wayland: $(field Recommends)" ;;
esac

# Rule: the package holds exactly the listed files, owned by root, the program in /usr/games.
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' <<<"$listing" | LC_ALL=C sort)
same_lists "the package's contents" "$(expected_files | sed 's|^usr/bin/|usr/games/|' | LC_ALL=C sort)" "$files"
awk '$2 != "root/root" { bad = 1 } END { exit bad }' <<<"$listing" || fail "files not owned by root/root"

# Rule: the package carries no maintainer scripts; the desktop and icon triggers refresh caches.
scripts=$(dpkg-deb -I "$deb" | grep -Eo '\b(pre|post)(inst|rm)\b' || true)
[ -z "$scripts" ] || fail "maintainer scripts in the package: $scripts"

# Rule: the changelog shipped is for the version packaged.
logged=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/quorvel/changelog.gz | zcat \
  | dpkg-parsechangelog -l- -SVersion)
[ "$logged" = "$QUORVEL_VERSION" ] || fail "changelog's newest version is $logged"

# Rule: the packaged program, in /usr/games, finds the packaged manual page for its --help.
unpacked=$(mktemp -d)
dpkg-deb -x "$deb" "$unpacked"
"$unpacked/usr/games/quorvel" --help | grep -qF "man 6 quorvel" || fail "the packaged program's --help does not point to its manual page"
rm -rf "$unpacked"

# Rule: lintian finds no errors (its warnings and notes are shown, not failed on).
report=$(lintian --tag-display-limit 0 --display-info "$deb" 2>&1) || true
[ -z "$report" ] || printf 'lintian:\n%s\n' "$report"
if grep -q '^E:' <<<"$report"; then fail "lintian reports errors"; fi
finish
