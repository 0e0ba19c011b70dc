#!/usr/bin/env bash
# Checks that an install holds exactly the expected files, with the right modes and icon sizes.
. "$(dirname "$0")/lib.sh"
cd "$QUORVEL_STAGE"

# Rule: the install puts down exactly the listed files (no strays from other targets, no gaps).
actual=$(find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
same_lists "the installed tree" "$(expected_files)" "$actual"

# Rule: no symbolic links and no empty folders; the tree is plain files under /usr.
[ -z "$(find . -type l)" ] || fail "symbolic links installed: $(find . -type l)"
[ -z "$(find . -type d -empty)" ] || fail "empty folders installed: $(find . -type d -empty)"

# Rule: the program is executable by everyone, every other file readable and not executable.
while read -r path; do
  [ -e "$path" ] || continue
  mode=$(stat -c %a "$path")
  want=644
  case "$path" in usr/bin/*) want=755 ;; esac
  [ "$mode" = "$want" ] || fail "$path has mode $mode, want $want"
done < <(expected_files)
while read -r dir; do
  [ "$(stat -c %a "$dir")" = 755 ] || fail "folder $dir has mode $(stat -c %a "$dir"), want 755"
done < <(find usr -type d)

# Rule: every PNG in hicolor/NxN holds an image of exactly N by N pixels.
for png in usr/share/icons/hicolor/*x*/apps/"$app_id".png; do
  size=${png#usr/share/icons/hicolor/}
  size=${size%%/*}
  n=${size%x*}
  file -b "$png" | grep -q "^PNG image data, $n x $n," || fail "$png is $(file -b "$png")"
done

# Rule: the compressed files are valid gzip streams.
for gz in usr/share/man/man6/quorvel.6.gz usr/share/doc/quorvel/changelog.gz; do
  [ -e "$gz" ] || continue
  gzip -t "$gz" 2>/dev/null || fail "$gz is not a valid gzip file"
done
finish
