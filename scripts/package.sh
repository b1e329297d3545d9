#!/usr/bin/env bash
# Installs what is missing, builds the program and writes its folder: the program, its
# workbook「データＢ.xlsx」, the guide「はじめにお読みください.txt」and, on Linux, the menu
# entry with its icon and install-menu-entry.sh. Prints where the folder and its archive
# (.tar.gz, made by CPack) are. PRESET selects the build (default: default).
set -euo pipefail
cd "$(dirname "$0")/.."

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
