#!/usr/bin/env bash
# install-menu-entry.sh, run in program folders with awkward names: the entry it installs is
# valid, GLib's launcher (as the desktop menus use it) starts exactly the folder's program
# from its Exec, and its Icon names the folder's icon; a name that no entry can hold is
# refused with nothing installed; --remove takes the entry out again.
#
# Usage: menu_entry_test.sh SOURCE_DIR
set -euo pipefail

source_dir="$1"
source "$(dirname "${BASH_SOURCE[0]}")/test_steps.sh" menu

# FOLDER NAME|EXPECTED (installed or refused)
cases=(
  "先生の フォルダ（３年 ２組）|installed"
  "quotes \"double\" and 'single'|installed"
  "dollar \$HOME and \`back\` quotes|installed"
  "back\\slash \\\\ twice|installed"
  "semi;colon & pipe | <angle> #hash *star? ~tilde|installed"
  "percent 100%|refused"
  $'new\nline|refused'
)

number=0
for row in "${cases[@]}"; do
  number=$((number + 1))
  name="${row%|*}"
  expected="${row##*|}"
  folder="$scratch/$number/$name"
  data="$scratch/data $number"
  launched="$scratch/launched $number"
  mkdir -p "$folder"
  cp "$source_dir/scripts/install-menu-entry.sh" "$source_dir/package/hakohige.desktop" "$folder/"
  : >"$folder/hakohige.png"
  # A stand-in for the program that writes down the path it was started as and the file it
  # was given.
  printf '#!/bin/sh\nprintf "%%s|%%s" "$0" "$1" >"$HAKOHIGE_LAUNCHED"\n' >"$folder/hakohige"
  chmod +x "$folder/hakohige"
  entry="$data/applications/hakohige.desktop"

  status=0
  XDG_DATA_HOME="$data" "$folder/install-menu-entry.sh" >"$scratch/log" 2>&1 || status=$?
  if [[ "$expected" == refused ]]; then
    [[ $status -ne 0 ]] || fail "$name: not refused"
    [[ ! -e "$entry" ]] || fail "$name: refused, but an entry was installed"
    continue
  fi
  if [[ $status -ne 0 ]]; then
    fail "$name: install-menu-entry.sh failed: $(cat "$scratch/log")"
    continue
  fi
  desktop-file-validate "$entry" || fail "$name: the entry is not valid"
  # As a file manager's "open with" starts it, with a workbook whose name holds a blank.
  workbook="$scratch/クラス の記録 $number.xlsx"
  : >"$workbook"
  HAKOHIGE_LAUNCHED="$launched" gio launch "$entry" "$workbook" ||
    fail "$name: GLib cannot launch the entry"
  # gio starts the program and returns; the stand-in writes its path soon after.
  for _ in $(seq 600); do
    [[ -s "$launched" ]] && break
    sleep 0.05
  done
  [[ "$(cat "$launched" 2>/dev/null)" == "$folder/hakohige|$workbook" ]] ||
    fail "$name: the entry started [$(cat "$launched" 2>/dev/null)], not [$folder/hakohige|$workbook]"
  grep -qxF -- "Icon=${folder//\\/\\\\}/hakohige.png" "$entry" ||
    fail "$name: the icon is not the folder's: $(grep '^Icon=' "$entry")"

  XDG_DATA_HOME="$data" "$folder/install-menu-entry.sh" --remove >/dev/null
  [[ ! -e "$entry" ]] || fail "$name: --remove left the entry"
done

# A script outside a program folder installs nothing.
mkdir -p "$scratch/alone"
cp "$source_dir/scripts/install-menu-entry.sh" "$scratch/alone/"
if XDG_DATA_HOME="$scratch/data alone" "$scratch/alone/install-menu-entry.sh" >/dev/null 2>&1; then
  fail "the script ran outside a program folder"
fi
[[ ! -e "$scratch/data alone/applications/hakohige.desktop" ]] || fail "an entry without a program"

finish "${#cases[@]} folder names: the menu entries start their folders' programs"
