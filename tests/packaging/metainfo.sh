#!/usr/bin/env bash
# Checks the installed AppStream metadata: strictly valid and consistent with the installed tree.
. "$(dirname "$0")/lib.sh"
cd "$QUORVEL_STAGE"
metainfo=usr/share/metainfo/$app_id.metainfo.xml

# Rule: appstreamcli's strict validation passes offline (only pedantic hints are allowed).
appstreamcli validate --no-net --strict "$metainfo" >&2 || fail "appstreamcli validate --strict failed"

# Rule: the whole tree validates together: metainfo, desktop entry and icons agree.
appstreamcli validate-tree --no-net "$QUORVEL_STAGE" >&2 || fail "appstreamcli validate-tree failed"

# Rule: the component id is the file's name, and the launchable is the installed desktop entry.
[ "$(xml_text "$metainfo" id)" = "$app_id" ] || fail "id is $(xml_text "$metainfo" id)"
launchable=$(xml_text "$metainfo" 'launchable type="desktop-id"')
[ -f "usr/share/applications/$launchable" ] || fail "launchable $launchable is not installed"

# Rule: the binary it provides is the installed program.
binary=$(xml_text "$metainfo" binary)
[ -x "usr/bin/$binary" ] || fail "provides binary '$binary', which is not installed in usr/bin"

# Rule: the newest release listed is the version being built, with a date.
newest=$(grep -m1 -o '<release [^>]*>' "$metainfo")
case "$newest" in
  *"version=\"$QUORVEL_VERSION\""*) ;;
  *) fail "newest release is '$newest', want version $QUORVEL_VERSION" ;;
esac
case "$newest" in *'date="'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'"'*) ;; *) fail "release without a date" ;; esac

# Rule: licences and developer as the project states them.
[ "$(xml_text "$metainfo" project_license)" = MIT ] || fail "project_license is not MIT"
[ "$(xml_text "$metainfo" metadata_license)" = MIT ] || fail "metadata_license is not MIT"
[ "$(xml_text "$metainfo" developer_name)" = "The Quorvel developers" ] || fail "developer_name"
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "no OARS 1.1 content rating"
finish
