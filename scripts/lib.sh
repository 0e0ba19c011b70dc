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
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

with_private_runtime_dir() {  # gives Qt a runtime folder of its own where the session has none
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-runtime.XXXXXX")  # mktemp makes it 0700
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
  fi
}
