#!/usr/bin/env bash
# Prepares a cross preset, wasm or windows, to be configured and built: installs its tool chain
# and builds its libraries (scripts/wasm-libraries.sh, scripts/windows-libraries.sh, which
# install what they need themselves), and builds in build/default every desktop tool that a
# cross build reads from there (HAKOHIGE_DESKTOP_BUILD in CMakePresets.json):
#   dump_sheet, shipped_workbook  the bytes the cross build's tools are compared with
#   lesson_dump                   the lesson the page in the browsers is compared with
#   render_icon                   the program's and the page's icons (Qt, which neither has)
#   write_page_layout             the page's layout text
# With CI=true the desktop build treats warnings as errors, as every build of CI does.
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
  wasm) scripts/wasm-libraries.sh ;;
  windows) scripts/windows-libraries.sh ;;
  *)
    echo "usage: scripts/prepare.sh wasm|windows" >&2
    exit 2
    ;;
esac

extra=()
if [[ "${CI:-}" == "true" ]]; then
  extra+=(-DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
fi
scripts/install-deps.sh
cmake --preset default "${extra[@]}" >/dev/null
cmake --build --preset default --target dump_sheet shipped_workbook lesson_dump render_icon \
  write_page_layout
