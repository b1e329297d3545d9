#!/usr/bin/env bash
# Builds expat for Windows (mingw-w64) into build/windows-libraries/prefix, for the windows
# preset, from Debian's own source package of the version the desktop build links
# (scripts/debian-sources.sh), and puts Debian's static zlib for mingw beside it. Static
# libraries only, so that no program needs a DLL beside Windows' own. Does nothing when the
# libraries of those versions are already there.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/debian-sources.sh

scripts/install-deps.sh --windows

root="$PWD/build/windows-libraries"
prefix="$root/prefix"
sysroot=/usr/x86_64-w64-mingw32

desktop_sources_of libexpat1-dev
record="${desktop_sources[*]} $(dpkg-query -W -f='libz-mingw-w64-dev=${Version}' libz-mingw-w64-dev)"
if [[ -f "$prefix/built" && "$(head -n 1 "$prefix/built")" == "$record" ]]; then
  exit 0
fi

rm -rf "$prefix" "$root/build"
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"
fetch_sources "$root" "${desktop_sources[@]}"
echo "windows-libraries: building ${fetched_sources[*]} for Windows"

# zlib: the static library alone, with a zlib.pc of the prefix's own. Beside an import library
# of zlib1.dll, CMake and the linker would take the import library, and every program would
# silently need a DLL that Windows lacks (and Wine has).
cp "$sysroot/lib/libz.a" "$prefix/lib/"
cp "$sysroot/include/zlib.h" "$sysroot/include/zconf.h" "$prefix/include/"
version=$(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' "$prefix/include/zlib.h")
cat >"$prefix/lib/pkgconfig/zlib.pc" <<END
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: zlib
Description: zlib compression library (static)
Version: $version
Libs: -L\${libdir} -lz
Cflags: -I\${includedir}
END

build_expat "$root" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/windows_toolchain.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF

printf '%s\n' "$record" "built from: ${fetched_sources[*]}" >"$prefix/built"
echo "windows-libraries: installed in $prefix"
