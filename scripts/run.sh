#!/usr/bin/env bash
# Installs what is missing, builds the program and its workbook, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default

# The program finds its workbook beside itself: build/default/bin/データＢ.xlsx.
exec build/default/bin/hakohige "$@"
