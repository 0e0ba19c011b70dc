# Shared helpers of the developer scripts; sourced, not run.
jobs=$(nproc 2>/dev/null || echo 2)

quietly() {  # runs a command, showing its output only when it fails
  local log; log=$(mktemp)
  if "$@" >"$log" 2>&1; then rm -f "$log"; else local rc=$?; cat "$log" >&2; rm -f "$log"; return $rc; fi
}

build() {  # build PRESET [cmake --build options...]
  local preset=$1; shift
  [ -f "build/$preset/build.ninja" ] || quietly cmake --preset "$preset"
  quietly cmake --build --preset "$preset" --parallel "$jobs" "$@"
}

settle_tree() {  # settle_tree PRESET NAME:TYPE=VALUE...: configures an existing tree again unless its cache has them all
  local preset=$1 setting cache=build/$1/CMakeCache.txt; shift
  [ -f "$cache" ] || return 0
  for setting in "$@"; do
    if ! grep -qxF "$setting" "$cache"; then
      quietly cmake --preset "$preset"
      return
    fi
  done
}

# How long an install waits for another program that holds the package manager's lock.
package_lock_timeout=${QUORVEL_PACKAGE_LOCK_TIMEOUT:-300}

package_lock_holder() {  # prints "NAME (process PID)" of a program that holds apt's or dpkg's lock; false when none
  local file inode pid
  for file in /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock; do
    inode=$(stat -c %i "$file" 2>/dev/null) || continue
    # Both take their locks with fcntl: the POSIX entries of /proc/locks, whose sixth field ends
    # in the file's inode ("->" marks a program still waiting for one).
    pid=$(awk -v inode="$inode" '$2 == "POSIX" && $6 ~ (":" inode "$") { print $5; exit }' /proc/locks 2>/dev/null)
    if [ -n "$pid" ]; then
      echo "$(cat "/proc/$pid/comm" 2>/dev/null || echo "another program") (process $pid)"
      return 0
    fi
  done
  return 1
}

package_lock_told=
wait_for_package_lock() {  # waits while another program holds the lock, at most the timeout; says so once
  local holder waited=0
  while holder=$(package_lock_holder); do
    if [ -z "$package_lock_told" ]; then
      echo "Waiting up to ${package_lock_timeout} s for the package manager's lock, held by $holder"
      package_lock_told=1
    fi
    [ "$waited" -ge "$package_lock_timeout" ] && return 0  # apt then names the holder itself
    sleep 1
    waited=$((waited + 1))
  done
}

install_missing_packages() {  # install_missing_packages PACKAGE... : only those not yet installed
  local p missing=() sudo=()
  for p in "$@"; do
    if [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != "installed" ]; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing Debian packages: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  # apt-get install waits for the dpkg lock by itself with the timeout; apt-get update does not
  # wait for the lists' lock, so the wait comes first for both.
  local apt=("${sudo[@]}" apt-get -o "DPkg::Lock::Timeout=$package_lock_timeout")
  wait_for_package_lock
  "${apt[@]}" update -qq
  wait_for_package_lock
  "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

with_private_runtime_dir() {  # gives Qt a runtime folder of its own where the session has none
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-runtime.XXXXXX")  # mktemp makes it 0700
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
  fi
}
