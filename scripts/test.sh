#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Exits non-zero on any
# failure. PRESET selects the build (default, debug, asan, wasm).
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${PRESET:-default}"
scripts/install-deps.sh

extra=()
if [[ "${CI:-}" == "true" ]]; then
  extra+=(-DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
fi
if [[ "$preset" == wasm ]]; then
  # emscripten and the libraries built for it, and the desktop dump_sheet that the
  # WebAssembly one is compared with.
  scripts/wasm-libraries.sh
  cmake --preset default "${extra[@]}" >/dev/null
  cmake --build --preset default --target dump_sheet shipped_workbook
fi
cmake --preset "$preset" "${extra[@]}" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
