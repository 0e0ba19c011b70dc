#!/usr/bin/env bash
# The page as a screen reader on Linux reads it: atspi_page_test.sh SITE CHECK [ARGUMENTS...], run
# under xvfb-run and dbus-run-session. Starts the accessibility bus and switches it on, as a
# desktop does when a screen reader runs, serves the site on 127.0.0.1, opens it in Chromium (or
# Firefox ESR, with QUORVEL_ATSPI_BROWSER=firefox) with its accessibility on and a window of its
# own, and has the pyatspi check read it.
set -euo pipefail
site=$1
checker=$2
shift 2

gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress >/dev/null
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  # Chromium's own children outlive its main process by a moment and may still write the profile.
  for _ in $(seq 50); do rm -rf "$work" 2>/dev/null && return; sleep 0.1; done
  rm -rf "$work" || true
}
trap cleanup EXIT

# A free port, taken by the server itself.
python3 -c '
import http.server, functools, sys
http.server.SimpleHTTPRequestHandler.log_message = lambda *args: None
http.server.SimpleHTTPRequestHandler.extensions_map[".wasm"] = "application/wasm"
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
print(server.server_address[1], flush=True)
server.serve_forever()' "$site" >"$work/port" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done

# The check listens before the browser starts, so that it hears the page's first focus.
timeout 120 /usr/bin/python3 "$checker" "$@" &
check=$!
sleep 1
url="http://127.0.0.1:$(cat "$work/port")/?frozen-churn"
if [ "${QUORVEL_ATSPI_BROWSER:-chromium}" = firefox ]; then
  # A profile of its own that opens only the page: no welcome tab, no first-run question.
  mkdir -p "$work/profile"
  cat >"$work/profile/user.js" <<'PREFS'
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("startup.homepage_welcome_url", "");
user_pref("browser.newtabpage.enabled", false);
PREFS
  GNOME_ACCESSIBILITY=1 firefox-esr --no-remote --profile "$work/profile" --width 1100 --height 800 "$url" >"$work/browser.log" 2>&1 &
else
  sandbox=()
  if [ "$(id -u)" -eq 0 ]; then sandbox=(--no-sandbox); fi
  chromium "${sandbox[@]}" --force-renderer-accessibility --user-data-dir="$work/profile" --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync --disable-gpu --window-size=1100,800 \
    "$url" >"$work/browser.log" 2>&1 &
fi
pids+=($!)

status=0
wait "$check" || status=$?
exit "$status"
