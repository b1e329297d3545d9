#!/usr/bin/env bash
# Builds zlib, expat and libzip for WebAssembly into build/wasm-libraries/prefix, for the wasm
# preset, from Debian's own source packages of the versions the desktop build links
# (scripts/debian-sources.sh). Static libraries. Does nothing when the libraries of those
# versions are already built.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/debian-sources.sh

scripts/install-deps.sh --wasm

root="$PWD/build/wasm-libraries"
prefix="$root/prefix"

# The record of what was built holds the desktop's versions, so that nothing is fetched again
# while they stay the same.
desktop_sources_of zlib1g-dev libexpat1-dev libzip-dev
if [[ -f "$prefix/built" && "$(head -n 1 "$prefix/built")" == "${desktop_sources[*]}" ]]; then
  exit 0
fi

rm -rf "$prefix" "$root/build"
mkdir -p "$prefix"
fetch_sources "$root" "${desktop_sources[@]}"
echo "wasm-libraries: building ${fetched_sources[*]} for WebAssembly"

# zlib: its own configure script, as emscripten documents it.
(cd "$(source_dir "$root" zlib)" && emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
  emmake make -j 6 libz.a >/dev/null && emmake make install >/dev/null)

build_expat_and_libzip "$root" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/wasm_toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF

printf '%s\n' "${desktop_sources[*]}" "built from: ${fetched_sources[*]}" >"$prefix/built"
echo "wasm-libraries: installed in $prefix"
