#!/usr/bin/env bash
# The program started where it cannot show its window: start.sh QUORVEL VERSION.
# --help and --version answer without a display. Without a display the program must end with
# status 1 and one line on standard error that names what it could not open, never with Qt's
# abort (status 134 and a core dump). Every case starts from an environment with no display in it.
set -euo pipefail
program=$1
version=$2
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# An X11 display number that nothing serves: no socket, no lock file, no abstract socket. Well
# above the numbers xvfb-run -a hands out to the other tests running at the same time.
free_display() {
  local n
  for n in $(seq 300 399); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ] &&
      ! grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null; then
      echo "$n"
      return
    fi
  done
  return 1
}
n=$(free_display)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runtime=$work/runtime  # a Wayland runtime folder with no compositor in it
mkdir -m 700 "$runtime"

clean=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u XDG_RUNTIME_DIR)

# check NAME STATUS STDOUT STDERR ENVIRONMENT ARGUMENTS
#   STDOUT: "-" nothing, "=TEXT" exactly the line TEXT, else ";"-separated texts all printed.
#   STDERR: "-" nothing, else one line, starting "quorvel: " and holding every ";"-separated text.
#   ENVIRONMENT and ARGUMENTS are split at spaces.
check() {
  local name=$1 expected=$2 out=$3 err=$4 environment=$5 arguments=$6 status=0 text
  # The time limit only turns a program that starts after all into a failure instead of a hang.
  # shellcheck disable=SC2086  # split on purpose
  timeout 30 "${clean[@]}" $environment "$program" $arguments >"$work/out" 2>"$work/err" </dev/null || status=$?
  if [ "$status" -ne "$expected" ]; then
    fail "$name: status $status, expected $expected"
    [ "$status" -lt 128 ] || fail "$name: killed by signal $((status - 128))"
  fi

  case $out in
    -) [ ! -s "$work/out" ] || fail "$name: printed to standard output: $(cat "$work/out")" ;;
    =*) [ "$(cat "$work/out")" = "${out#=}" ] && [ "$(wc -l <"$work/out")" -eq 1 ] ||
      fail "$name: standard output is '$(cat "$work/out")', expected '${out#=}'" ;;
    *)
      IFS=';' read -ra texts <<<"$out"
      for text in "${texts[@]}"; do
        grep -qF -- "$text" "$work/out" || fail "$name: standard output lacks '$text'"
      done
      ;;
  esac

  if [ "$err" = - ]; then
    [ ! -s "$work/err" ] || fail "$name: printed to standard error: $(cat "$work/err")"
    return
  fi
  # One line: a single newline, at the very end.
  if [ "$(wc -l <"$work/err")" -ne 1 ] || [ "$(tail -c 1 "$work/err" | od -An -c | tr -d ' ')" != '\n' ]; then
    fail "$name: standard error is not one line:"
    sed 's/^/    /' "$work/err" >&2
    return
  fi
  local line
  line=$(cat "$work/err")
  echo "$name: $line"
  case $line in quorvel:\ *) ;; *) fail "$name: the line does not start with 'quorvel: '" ;; esac
  IFS=';' read -ra texts <<<"$err"
  for text in "${texts[@]}"; do
    case $line in *"$text"*) ;; *) fail "$name: the line does not say '$text'" ;; esac
  done
}

help_texts="Usage: quorvel;Alt+S;Start;Alt+C;Continue;Alt+Q;Quit;Alt+N;New game;P, Pause"  # where it points: manual.sh
no_display="cannot open a display: no X11 or Wayland display is set (DISPLAY, WAYLAND_DISPLAY);xvfb-run"

#     name                              status stdout               stderr                           environment / arguments
check "--version"                       0 "=quorvel $version"       -                                "" "--version"
check "-v"                              0 "=quorvel $version"       -                                "" "-v"
check "--help"                          0 "$help_texts"             -                                "" "--help"
check "-h"                              0 "$help_texts"             -                                "" "-h"
check "unknown option, then --version"  0 "=quorvel $version"       -                                "" "--no-such-option --version"
check "no display set"                  1 -  "$no_display"                                           "" ""
check "Qt's options change nothing"     1 -  "$no_display"                                           "" "-platform offscreen -qwindowtitle Other -reverse"
check "X11 asked for, none set"         1 -  "$no_display"                                           "QT_QPA_PLATFORM=xcb" ""
check "X11 display unreachable"         1 -  "X11 display :$n (no X server answers there"            "DISPLAY=:$n" ""
check "no such Qt platform"             1 -  "\"nosuchplatform\" named by QT_QPA_PLATFORM is not installed;offscreen" \
                                                                                                     "QT_QPA_PLATFORM=nosuchplatform" ""
check "Wayland display unreachable"     1 -  "Wayland display quorvel-none (no compositor answers in $runtime)" \
                                             "QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=quorvel-none" ""
check "Wayland without runtime folder"  1 -  "Wayland display wayland-0 (XDG_RUNTIME_DIR is not set)" \
                                             "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-0" ""
check "Wayland, then X11, both missing" 1 -  "Wayland display quorvel-none (no compositor answers in $runtime) or the X11 display :$n" \
                                             "XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=quorvel-none DISPLAY=:$n" ""
check "Wayland asked for, X11 there"    1 -  "a Wayland display (WAYLAND_DISPLAY is not set);unset QT_QPA_PLATFORM to use the X11 display :$n" \
                                             "QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=$runtime DISPLAY=:$n" ""
check "a platform with no screen"       1 -  "\"linuxfb\" named by QT_QPA_PLATFORM has no screen" \
                                             "QT_QPA_PLATFORM=linuxfb:fb=$work/no-framebuffer" ""

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
