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
if [[ "$preset" == wasm ]]; then
  # emscripten and the libraries built for it, the desktop dump_sheet that the WebAssembly
  # one is compared with, the desktop lesson_dump that the page in the browsers is compared
  # with, and the desktop render_icon and write_page_layout that write the page's icons and its
  # layout; the browsers and the npm packages of the page's tests.
  scripts/wasm-libraries.sh
  scripts/install-deps.sh --web
  cmake --preset default "${extra[@]}" >/dev/null
  cmake --build --preset default --target dump_sheet shipped_workbook lesson_dump render_icon \
    write_page_layout
fi
if [[ "$preset" == windows ]]; then
  # mingw-w64, Wine and the libraries built for Windows, the desktop dump_sheet that the
  # Windows one is compared with and the desktop's icon renderer, which draws the program's
  # icon. The tests run under Wine (cmake/windows/wine_run.sh).
  scripts/windows-libraries.sh
  cmake --preset default "${extra[@]}" >/dev/null
  cmake --build --preset default --target dump_sheet shipped_workbook render_icon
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
