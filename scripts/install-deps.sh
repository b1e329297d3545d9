#!/usr/bin/env bash
# Installs the Debian packages that hakohige needs and this machine lacks. Safe to run again:
# it installs nothing when everything is there. With --fuzz it adds the clang tool chain for
# the fuzz targets; with --wasm, emscripten, GoogleTest's source and what apt-get source needs
# for the WebAssembly build (scripts/wasm-libraries.sh).
set -euo pipefail

# The one list of what the project needs from Debian.
packages=(
  g++ cmake ninja-build pkg-config git clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libzip-dev libexpat1-dev
  desktop-file-utils libglib2.0-bin  # the package tests validate and launch the menu entry
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev fonts-ipafont-gothic
  xdg-utils  # the hint button opens the workbook in the desktop's program with it
  poppler-utils  # the tests read saved PDFs with pdftotext and pdfinfo
  unicode-data  # CaseFolding.txt, from which the case folding table of sheet names is made
)
# With --bench: the virtual X display and the X C binding of the start-up benchmark.
bench_packages=(xvfb libxcb1-dev)
fuzz_packages=(clang-14 libclang-rt-14-dev)
wasm_packages=(emscripten node-acorn googletest dpkg-dev)

if [[ "${1:-}" == "--bench" ]]; then
  packages+=("${bench_packages[@]}")
fi
if [[ "${1:-}" == "--fuzz" ]]; then
  packages+=("${fuzz_packages[@]}")
fi
if [[ "${1:-}" == "--wasm" ]]; then
  packages+=("${wasm_packages[@]}")
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
