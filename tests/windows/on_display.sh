#!/usr/bin/env bash
# Runs a command (a Windows program under Wine) on a virtual X display of its own, which it
# starts on a free display number and ends afterwards, in a Wine prefix and session of its
# own (build/wine-display), whose server and services it ends first and after, so that they
# run on this display; the other tests' session goes on undisturbed. In that prefix the
# network share \\hakohige-server\教材 is a folder of its own, empty at each run (Wine maps
# a share to what dosdevices/unc/SERVER/SHARE names), for the tests of paths on a share.
#   on_display.sh EMULATOR PROGRAM ARGS...
set -euo pipefail
emulator=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
export HAKOHIGE_WINEPREFIX="$here/../../build/wine-display"
export WINEPREFIX="$HAKOHIGE_WINEPREFIX"
mkdir -p "$WINEPREFIX"
wineserver=/usr/lib/wine/wineserver64
[[ -x "$wineserver" ]] || wineserver=$(command -v wineserver)

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$display_file" </dev/null \
  >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [[ -s "$display_file" ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$display_file")"
rm -f "$display_file"
finish() {
  "$wineserver" -k >/dev/null 2>&1 || true
  kill "$xvfb" 2>/dev/null || true
}
trap finish EXIT
"$wineserver" -k >/dev/null 2>&1 || true
"$wineserver" -w >/dev/null 2>&1 || true
# Into a prefix that is made already: Wine makes a prefix's drives only where it finds no
# dosdevices folder.
[[ -d "$WINEPREFIX/dosdevices" ]] || "$emulator" cmd /c exit 0 >/dev/null 2>&1
share="$WINEPREFIX/hakohige-share"
rm -rf "$share"
mkdir -p "$share" "$WINEPREFIX/dosdevices/unc/hakohige-server"
ln -sfn "$share" "$WINEPREFIX/dosdevices/unc/hakohige-server/教材"
"$emulator" "$@"
