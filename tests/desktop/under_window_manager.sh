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

# Xvfb writes the display's number once it takes connections.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" \
  >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
  [[ -s "$scratch/display" ]] && break
  sleep 0.05
done
[[ -s "$scratch/display" ]] || { cat "$scratch/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$scratch/display")"

# openbox runs its --startup command once it manages the screen.
openbox --config-file "$here/openbox_maximise.xml" --startup "touch $scratch/managed" \
  >"$scratch/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
  [[ -e "$scratch/managed" ]] && break
  sleep 0.05
done
[[ -e "$scratch/managed" ]] || { cat "$scratch/openbox.log"; exit 1; }

mkdir -m 700 "$scratch/runtime"
XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb "$@"
