#!/usr/bin/env bash
# Builds zlib, expat, libzip and double-conversion for WebAssembly into
# build/wasm-libraries/prefix, for the wasm preset, and puts fast_float's headers there. The
# sources are Debian's own source packages of the versions the desktop build links, fetched with apt-get source through a source list and apt state of their own under
# build/wasm-libraries/apt, so the system's apt configuration is left as it is. Static
# libraries; libzip without encryption and without compression methods beyond deflate.
# fast_float and double-conversion turn numbers into text and back where emscripten's C++
# library has no std::from_chars and std::to_chars for double; fast_float is headers only,
# copied from Debian's libfast-float-dev as the desktop build has it.
# Does nothing when the libraries of those versions are already built.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --wasm

root="$PWD/build/wasm-libraries"
prefix="$root/prefix"
jobs=6  # the machine is shared

mkdir -p "$root/apt/lists/partial" "$root/apt/cache/archives/partial"
# The bookworm suites by name: "stable" has moved on since.
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$root/apt/sources.list" <<END
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
END
apt_options=(-o "Dir::Etc::SourceList=$root/apt/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
  -o "Dir::State::Lists=$root/apt/lists" -o "Dir::Cache=$root/apt/cache")

# The source package and version of what the desktop build links, e.g. "libzip=1.7.3-1"; the
# record of what was built holds the desktop's versions, so that nothing is fetched again
# while they stay the same.
source_of() { dpkg-query -W -f='${source:Package}=${source:Version}' "$1"; }
desktop=()
for binary in zlib1g-dev libexpat1-dev libzip-dev libdouble-conversion-dev; do
  desktop+=("$(source_of "$binary")")
done
headers=$(source_of libfast-float-dev)
desktop+=("$headers")
if [[ -f "$prefix/built" && "$(head -n 1 "$prefix/built")" == "${desktop[*]}" ]]; then
  exit 0
fi

apt-get "${apt_options[@]}" update -qq
rm -rf "$prefix" "$root/source" "$root/build"
mkdir -p "$root/source" "$prefix"
# When the archive no longer holds the desktop's Debian revision (a security update replaced
# it) or cannot serve it, the newest revision of the same upstream version that it serves.
built=()
for source_version in "${desktop[@]}"; do
  [[ "$source_version" == "$headers" ]] && continue
  package=${source_version%%=*}
  version=${source_version#*=}
  available=$(apt-cache "${apt_options[@]}" showsrc "$package" | sed -n 's/^Version: //p')
  others=$(grep -F "${version%-*}-" <<<"$available" | grep -vxF "$version" | sort -rV || true)
  candidates=("$version" $others)
  fetched=""
  for candidate in "${candidates[@]}"; do
    if grep -qxF "$candidate" <<<"$available" &&
      (cd "$root/source" && apt-get "${apt_options[@]}" source -qq "$package=$candidate" \
        >/dev/null 2>&1); then
      fetched=$candidate
      break
    fi
  done
  if [[ -z "$fetched" ]]; then
    echo "wasm-libraries: bookworm serves no source of $package ${version%-*}" >&2
    exit 1
  fi
  if [[ "$fetched" != "$version" ]]; then
    echo "wasm-libraries: $package $version is not in bookworm any more; taking $fetched"
  fi
  built+=("$package=$fetched")
done
echo "wasm-libraries: building ${built[*]} for WebAssembly"

source_dir() {  # the unpacked tree of a source package: NAME-UPSTREAMVERSION
  find "$root/source" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -n 1
}

# zlib: its own configure script, as emscripten documents it.
(cd "$(source_dir zlib)" && emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
  emmake make -j "$jobs" libz.a >/dev/null && emmake make install >/dev/null)

cmake_options=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/wasm_toolchain.cmake"
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF)

cmake -S "$(source_dir expat)/expat" -B "$root/build/expat" "${cmake_options[@]}" \
  -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
  -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF >/dev/null
# Debian's security patches test "XML_DTD == 1", as its autotools build defines it; expat's
# CMake build defines XML_DTD empty.
sed -i 's/^#define XML_DTD$/#define XML_DTD 1/' "$root/build/expat/expat_config.h"
cmake --build "$root/build/expat" -j "$jobs" --target install >/dev/null

cmake -S "$(source_dir libzip)" -B "$root/build/libzip" "${cmake_options[@]}" \
  -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
  -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF \
  -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF >/dev/null
cmake --build "$root/build/libzip" -j "$jobs" --target install >/dev/null

# double-conversion throws nothing; built without exceptions it links into either form of them.
cmake -S "$(source_dir double-conversion)" -B "$root/build/double-conversion" \
  "${cmake_options[@]}" -DCMAKE_CXX_FLAGS=-fno-exceptions -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build/double-conversion" -j "$jobs" --target install >/dev/null

mkdir -p "$prefix/include"
cp -r /usr/include/fast_float "$prefix/include/"

printf '%s\n' "${desktop[*]}" "built from: ${built[*]} $headers" >"$prefix/built"
echo "wasm-libraries: installed in $prefix"
