#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Exits non-zero on any
# failure. PRESET selects the build (default, debug, asan).
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${PRESET:-default}"
scripts/install-deps.sh

extra=()
if [[ "${CI:-}" == "true" ]]; then
  extra+=(-DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
fi
cmake --preset "$preset" "${extra[@]}" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
