#!/usr/bin/env bash
# The start-up benchmark: installs what it needs, builds, starts a virtual X display of its
# own and measures hakohige against the bare Qt program, and against the bare program showing
# hakohige's captions, over RUNS runs each (default 20).
# BENCH_DISPLAY names the display (default :78); PRESET the build (default: default).
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-20}"
display="${BENCH_DISPLAY:-:78}"
preset="${PRESET:-default}"
scripts/install-deps.sh --bench
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target hakohige bare_window captions_window startup_benchmark shipped_workbook

scratch="$(mktemp -d)"
# A black root window (-br), against which an unpainted window shows. Xvfb writes the
# display's number to the file once it takes connections.
Xvfb "$display" -screen 0 1920x1080x24 -br -nolisten tcp -displayfd 3 3>"$scratch/ready" \
  >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb"; rm -rf "$scratch"' EXIT
for _ in $(seq 200); do
  [[ -s "$scratch/ready" ]] && break
  sleep 0.05
done
[[ -s "$scratch/ready" ]] || { cat "$scratch/xvfb.log"; exit 1; }
bin="build/$preset/bin"
mkdir -m 700 "$scratch/runtime"
DISPLAY="$display" XDG_RUNTIME_DIR="$scratch/runtime" \
  "$bin/startup_benchmark" "$runs" "$bin/hakohige" "$bin/bare_window" "$bin/captions_window"
