#!/usr/bin/env bash
# Installs the Debian packages that hakohige needs and this machine lacks. Safe to run again:
# it installs nothing when everything is there. With --fuzz it adds the clang tool chain for
# the fuzz targets; with --wasm, emscripten, GoogleTest's source and what apt-get source needs
# for the WebAssembly build (scripts/wasm-libraries.sh); with --web, the three browsers the
# page is tested in, the virtual X display WebKitGTK needs, the Japanese faces the page is
# tested in, and the page tests' npm packages as their lock file pins them; with --windows, the
# mingw-w64 cross compiler (POSIX threads), zlib for it, GoogleTest's and the libraries' sources
# (scripts/windows-libraries.sh), Wine to run the Windows programs and tests, and the virtual X
# display, font and screenshot tool of the Windows face's tests.
set -euo pipefail

# The one list of what the project needs from Debian.
packages=(
  g++ cmake ninja-build pkg-config git clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libexpat1-dev
  # The number forms of the WebAssembly build (scripts/wasm-libraries.sh builds them from these
  # versions' sources); the desktop build's tests hold them to its C++ library's forms.
  libfast-float-dev libdouble-conversion-dev
  desktop-file-utils libglib2.0-bin  # the package tests validate and launch the menu entry
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev fonts-ipafont-gothic
  qt6-translations-l10n  # Qt's Japanese texts for the file and print dialogs
  xdg-utils  # the hint button opens the workbook in the desktop's program with it
  poppler-utils  # the tests read saved PDFs with pdftotext and pdfinfo
  xvfb openbox  # the program started again and again under a window manager that maximises it
  unicode-data  # CaseFolding.txt, from which the case folding table of sheet names is made
  unzip  # a second zip reader than the engine's reads the shipped workbook in the tests
)
# With --bench: the virtual X display and the X C binding of the start-up benchmark.
bench_packages=(xvfb libxcb1-dev)
fuzz_packages=(clang-14 libclang-rt-14-dev)
wasm_packages=(emscripten node-acorn googletest dpkg-dev)
# The Japanese faces the page is tested in, each alone (tests/web/fonts.test.mjs): ChromeOS's
# and Android's Noto Sans CJK, M PLUS, VL Gothic, IPA P Gothic; DejaVu Sans for Latin.
web_packages=(chromium firefox-esr webkit2gtk-driver xvfb fonts-ipafont-gothic
  fonts-noto-cjk fonts-mplus fonts-vlgothic fonts-dejavu-core)
windows_packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
  binutils-mingw-w64-x86-64 libz-mingw-w64-dev googletest dpkg-dev wine wine64
  xvfb x11-utils imagemagick fonts-ipafont-gothic)

if [[ "${1:-}" == "--bench" ]]; then
  packages+=("${bench_packages[@]}")
fi
if [[ "${1:-}" == "--fuzz" ]]; then
  packages+=("${fuzz_packages[@]}")
fi
if [[ "${1:-}" == "--wasm" ]]; then
  packages+=("${wasm_packages[@]}")
fi
if [[ "${1:-}" == "--windows" ]]; then
  packages+=("${windows_packages[@]}")
fi
if [[ "${1:-}" == "--web" ]]; then
  packages+=("${wasm_packages[@]}" "${web_packages[@]}")
  # Debian's npm where the machine's Node brings none of its own.
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [[ ${#missing[@]} -gt 0 ]]; then
  sudo=()
  if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
  fi
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends \
    "${missing[@]}"
fi

# The page tests' npm packages, exactly as package-lock.json pins them; no browser is
# downloaded, the tests drive Debian's.
if [[ "${1:-}" == "--web" ]]; then
  web_tests="$(dirname "$0")/../tests/web"
  stamp="$web_tests/node_modules/.installed-from-lock"
  if ! cmp -s "$web_tests/package-lock.json" "$stamp"; then
    (cd "$web_tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
    cp "$web_tests/package-lock.json" "$stamp"
  fi
fi
