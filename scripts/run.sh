#!/usr/bin/env bash
# Installs what is missing, builds the program and its workbook, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default

bin=build/default/bin
if [[ -x "$bin/hakohige" ]]; then
  exec "$bin/hakohige" "$@"
fi
echo "run.sh: the window is not built yet. Built so far, in $bin:"
ls "$bin"
echo "A sheet of the workbook can be read with: $bin/dump_sheet \"$bin/データＢ.xlsx\" サンプル --summary"
