#!/usr/bin/env bash
# Installs what is missing, builds the program and writes its folder: the program, its
# workbook「データＢ.xlsx」, the guide「はじめにお読みください.txt」and, on Linux, the menu
# entry with its icon and install-menu-entry.sh. Prints where the folder and its archive
# (.tar.gz, made by CPack) are. PRESET selects the build (default: default).
#
# With --windows: the Windows folder from the preset windows (mingw-w64, static), hakohige.exe
# beside「データＢ.xlsx」, the guide and the licences of what the program links in, and one
# zip of it with UTF-8 file names (made by CMake; Info-ZIP's zip leaves the names' flag off).
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ "${1:-}" == "--windows" ]]; then
  # The icon is drawn by the desktop build's render_icon.
  scripts/prepare.sh windows
  cmake --preset windows >/dev/null
  cmake --build --preset windows --target hakohige
  name="hakohige-$(sed -n 's/^project(hakohige VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)-Windows"
  packages="$PWD/build/windows/packages"
  rm -rf "${packages:?}/$name" "$packages/$name.zip"
  mkdir -p "$packages"
  cmake --install build/windows --prefix "$packages/$name" --strip >/dev/null
  (cd "$packages" && cmake -E tar cf "$name.zip" --format=zip "$name")
  echo "package: the folder $packages/$name"
  echo "package: its archive $packages/$name.zip"
  exit 0
fi

preset="${PRESET:-default}"
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"

build="build/$preset"
name="$(sed -n 's/^set(CPACK_PACKAGE_FILE_NAME "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
[[ -n "$name" ]] || { echo "package: no package name in $build/CPackConfig.cmake" >&2; exit 1; }
packages="$build/packages"
folder="$packages/$name"
rm -rf "$folder"
cmake --install "$build" --prefix "$folder" --strip >/dev/null
cpack --config "$build/CPackConfig.cmake" -B "$packages" >/dev/null
rm -rf "$packages/_CPack_Packages"
echo "package: the folder $folder"
echo "package: its archive $(ls "$packages/$name".*)"
