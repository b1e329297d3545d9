#!/usr/bin/env bash
# Runs a Windows program under Wine, as the windows preset's emulator: the build's own steps,
# the tests and the tools. All of them share one Wine session: the first starts Wine's server
# and services in the build's own prefix, which stay up for half a minute after the last
# program ends, so that no test waits for Wine to start. Without that, every program would
# start the services afresh (some seconds each).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX="${HAKOHIGE_WINEPREFIX:-$here/../../build/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono and no Gecko: nothing here needs them, and Wine would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
[[ -x "$wine" ]] || wine=$(command -v wine64 || command -v wine)
wineserver=/usr/lib/wine/wineserver64
[[ -x "$wineserver" ]] || wineserver=$(command -v wineserver)

# Wine reads the names of Unix files and the command line in the locale's encoding.
[[ "$(locale charmap 2>/dev/null)" == UTF-8 ]] || export LC_ALL=C.UTF-8

mkdir -p "$WINEPREFIX"
(
  flock 9
  # A new server (exit code 0; 2 when one is running) starts Wine's services, and on the
  # first run makes the prefix. They keep the files of the program that started them open:
  # started here with none of the caller's output, so that CTest does not wait on them, and
  # without the lock, which would otherwise stay held as long as they run.
  if "$wineserver" -p30 </dev/null >/dev/null 2>&1 9>&-; then
    "$wine" wineboot </dev/null >/dev/null 2>&1 9>&-
  fi
) 9>"$WINEPREFIX/.hakohige-lock"

exec "$wine" "$@"
