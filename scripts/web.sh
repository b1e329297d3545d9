#!/usr/bin/env bash
# Builds the page, the lesson in the browser: build/wasm/page/hakohige.html, one file with
# everything inside that works opened from a disk, and build/wasm/page/site/, the same page as
# a folder for a web server. With --open, opens hakohige.html in the desktop's default browser.
set -euo pipefail
cd "$(dirname "$0")/.."

# The page's icons and its layout are written by the desktop build's render_icon (Qt) and
# write_page_layout.
scripts/prepare.sh wasm
cmake --preset wasm >/dev/null
cmake --build --preset wasm --target web_page
page="$PWD/build/wasm/page"
echo "web: $page/hakohige.html"
echo "web: $page/site/ (index.html, hakohige.js, hakohige.wasm, the manifest, icons, service-worker.js)"
if [[ "${1:-}" == "--open" ]]; then
  xdg-open "$page/hakohige.html"
fi
