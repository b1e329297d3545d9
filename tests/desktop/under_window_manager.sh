#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, 1024 × 768 like a school's projector,
# under openbox with a rule that maximises every new window (openbox_maximise.xml beside this
# script). Each run takes a free display, so that tests may run side by side.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

scratch="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# Waits up to ten seconds until test OPERATOR FILE holds (the file a program writes once it is
# ready); else shows the program's log and fails.
await() {
  for _ in $(seq 200); do
    test "$1" "$2" && return
    sleep 0.05
  done
  cat "$3"
  exit 1
}

# Xvfb writes the display's number once it takes connections.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" \
  >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
await -s "$scratch/display" "$scratch/xvfb.log"
export DISPLAY=":$(head -n 1 "$scratch/display")"

# openbox runs its --startup command once it manages the screen.
openbox --config-file "$here/openbox_maximise.xml" --startup "touch $scratch/managed" \
  >"$scratch/openbox.log" 2>&1 &
pids+=($!)
await -e "$scratch/managed" "$scratch/openbox.log"

mkdir -m 700 "$scratch/runtime"
XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb "$@"
