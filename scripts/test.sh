#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Exits non-zero on any
# failure. PRESET selects the build (default, debug, asan, wasm, windows).
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${PRESET:-default}"
scripts/install-deps.sh

extra=()
if [[ "${CI:-}" == "true" ]]; then
  extra+=(-DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
fi
if [[ "$preset" == wasm || "$preset" == windows ]]; then
  # The tool chain, the libraries and the desktop tools that the cross build reads.
  scripts/prepare.sh "$preset"
fi
if [[ "$preset" == wasm ]]; then
  # The browsers and the npm packages of the page's tests.
  scripts/install-deps.sh --web
fi
cmake --preset "$preset" "${extra[@]}" >/dev/null
cmake --build --preset "$preset"
ctest_options=()
if [[ "$preset" == windows ]]; then
  # The kept Wine session started before the tests, so that none of them starts it; a test
  # that Wine itself fails to start (an empty run with exit code 1, seen once in a fresh
  # session) is run once more.
  cmake/windows/wine_run.sh cmd.exe /c exit 0 >/dev/null 2>&1 || true
  ctest_options+=(--repeat until-pass:2)
fi
ctest --preset "$preset" -j "$(nproc)" "${ctest_options[@]}"
