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
