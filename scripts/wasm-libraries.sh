#!/usr/bin/env bash
# Builds zlib, expat and double-conversion for WebAssembly into
# build/wasm-libraries/prefix, for the wasm preset, from Debian's own source packages of the
# versions the desktop build links (scripts/debian-sources.sh), and puts fast_float's headers
# there as Debian's libfast-float-dev holds them: fast_float and double-conversion turn
# numbers into text and back where emscripten's C++ library has no std::from_chars and
# std::to_chars for double. Static libraries. Does nothing when the libraries of those
# versions are already built.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/debian-sources.sh

scripts/install-deps.sh --wasm

root="$PWD/build/wasm-libraries"
prefix="$root/prefix"

# The record of what was built holds the desktop's versions, so that nothing is fetched again
# while they stay the same.
desktop_sources_of zlib1g-dev libexpat1-dev libdouble-conversion-dev
headers=$(dpkg-query -W -f='${source:Package}=${source:Version}' libfast-float-dev)
if [[ -f "$prefix/built" && "$(head -n 1 "$prefix/built")" == "${desktop_sources[*]} $headers" ]]; then
  exit 0
fi

rm -rf "$prefix" "$root/build"
mkdir -p "$prefix"
fetch_sources "$root" "${desktop_sources[@]}"
echo "wasm-libraries: building ${fetched_sources[*]} for WebAssembly"

# zlib: its own configure script, as emscripten documents it.
(cd "$(source_dir "$root" zlib)" && emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
  emmake make -j 6 libz.a >/dev/null && emmake make install >/dev/null)

cmake_options=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/wasm_toolchain.cmake"
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF)
build_expat "$root" "${cmake_options[@]}"

# double-conversion throws nothing; built without exceptions it links into either form of them.
cmake -S "$(source_dir "$root" double-conversion)" -B "$root/build/double-conversion" \
  "${cmake_options[@]}" -DCMAKE_CXX_FLAGS=-fno-exceptions -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build/double-conversion" -j 6 --target install >/dev/null

mkdir -p "$prefix/include"
cp -r /usr/include/fast_float "$prefix/include/"

printf '%s\n' "${desktop_sources[*]} $headers" "built from: ${fetched_sources[*]} $headers" \
  >"$prefix/built"
echo "wasm-libraries: installed in $prefix"
