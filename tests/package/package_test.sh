#!/usr/bin/env bash
# The packaged folder as a teacher gets it: CPack's archive of the build, unpacked into a
# fresh directory whose name holds blanks and Japanese characters, holds the program, its
# workbook, the guide and the menu entry; the program, started in several ways, finds the
# workbook beside itself and ① loads "サンプル"; it writes nothing, neither into its folder
# nor into the home directory; the menu entry script installs a valid entry for the folder.
#
# The program runs as shipped, on the offscreen platform, with form1_probe preloaded: the
# probe clicks ① in the program's own window and ends the program with what it saw.
#
# Usage: package_test.sh BUILD_DIR CPACK PROBE
set -euo pipefail

build="$1"
cpack="$2"
probe="$3"

source "$(dirname "${BASH_SOURCE[0]}")/test_steps.sh" package

# The archive, made from the build as it stands.
if ! "$cpack" --config "$build/CPackConfig.cmake" -G TGZ -B "$scratch/cpack" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  exit 1
fi
archives=("$scratch"/cpack/hakohige-*.tar.gz)
[[ ${#archives[@]} -eq 1 && -f "${archives[0]}" ]] || { echo "FAIL: no single archive: ${archives[*]}"; exit 1; }

unpacked="$scratch/先生の フォルダ（３年 ２組）"
mkdir -p "$unpacked"
tar -xzf "${archives[0]}" -C "$unpacked"
folders=("$unpacked"/*)
[[ ${#folders[@]} -eq 1 && -d "${folders[0]}" ]] || { echo "FAIL: the archive holds not one folder: ${folders[*]}"; exit 1; }
folder="${folders[0]}"

# What the folder holds, and nothing else.
expected_files="$(printf '%s\n' hakohige hakohige.desktop hakohige.png hakohige.svg \
  install-menu-entry.sh translations translations/qtbase_ja.qm はじめにお読みください.txt \
  データＢ.xlsx | sort)"
actual_files="$(cd "$folder" && find . -mindepth 1 -printf '%P\n' | sort)"
if [[ "$actual_files" != "$expected_files" ]]; then
  fail "the folder holds"$'\n'"$actual_files"$'\n'"instead of"$'\n'"$expected_files"
fi
for program in hakohige install-menu-entry.sh; do
  [[ -x "$folder/$program" ]] || fail "$program is not executable"
done

# Every way of starting the program:
# NAME|WORKING DIRECTORY|COMMAND|ENVIRONMENT (KEY=VALUE)|WORKBOOK ON THE COMMAND LINE.
elsewhere="$scratch/別の 場所"
links="$scratch/リンク の置き場"
mkdir -p "$elsewhere" "$links"
ln -s "$folder/hakohige" "$links/箱ひげ"
# Another workbook, as a file manager's "open with" hands it over: a name with blanks, and
# one that Qt would take for an option of its own.
cp "$folder/データＢ.xlsx" "$elsewhere/３年２組 の データ.xlsx"
cp "$folder/データＢ.xlsx" "$elsewhere/-platformpluginpath"
cases=(
  "from its folder|$folder|./hakohige||"
  "from another directory|$elsewhere|$folder/hakohige||"
  "through a symbolic link|/|$links/箱ひげ||"
  "through PATH|$elsewhere|hakohige|PATH=$folder:$PATH|"
  "in the C locale|$elsewhere|$folder/hakohige|LC_ALL=C|"
  "with a workbook|$elsewhere|$folder/hakohige||$elsewhere/３年２組 の データ.xlsx"
  "with a workbook named like an option|$elsewhere|$folder/hakohige||-platformpluginpath"
)
caption="１７．データの分析　　　by Quellor"
expected_tail="translations: beside the program
title: 数学の小テストの得点"

# LD_PRELOAD splits its list at blanks, so the probe is named alone and found in a directory
# of its own on the library path, whatever blanks the build's path holds.
mkdir -p "$scratch/probe"
cp "$probe" "$scratch/probe/libform1_probe.so"

before="$(cd "$folder" && find . -printf '%P %s %T@ %m\n' | sort)"
home="$scratch/home"
mkdir -p "$home"
for row in "${cases[@]}"; do
  IFS='|' read -r name directory command environment workbook <<<"$row"
  settings=(HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache"
    XDG_DATA_HOME="$home/.local/share" QT_QPA_PLATFORM=offscreen
    LD_LIBRARY_PATH="$scratch/probe" LD_PRELOAD=libform1_probe.so
    ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}verify_asan_link_order=0")
  [[ -n "$environment" ]] && settings+=("$environment")
  arguments=()
  expected_output="window: $caption, maximised, with icon"$'\n'"$expected_tail"
  if [[ -n "$workbook" ]]; then
    arguments=("$workbook")
    expected_output="window: $caption　－　$(basename -- "$workbook"), maximised, with icon"$'\n'"$expected_tail"
  fi
  status=0
  # A program that the probe does not end would run on: it is stopped after five minutes.
  output="$(cd "$directory" &&
    timeout 300 env "${settings[@]}" "$command" "${arguments[@]}" 2>"$scratch/stderr")" ||
    status=$?
  if [[ $status -ne 0 || "$output" != "$expected_output" ]]; then
    fail "$name: exit status $status, output"$'\n'"$output"$'\n'"standard error:"$'\n'"$(cat "$scratch/stderr")"
  fi
done
after="$(cd "$folder" && find . -printf '%P %s %T@ %m\n' | sort)"
[[ "$before" == "$after" ]] || fail "the program changed its folder:"$'\n'"$(diff <(echo "$before") <(echo "$after"))"
written="$(cd "$home" && find . -mindepth 1 -printf '%P\n')"
[[ -z "$written" ]] || fail "the program wrote into the home directory:"$'\n'"$written"

# The menu entry: the folder's own, and the one the script installs for the folder.
desktop-file-validate "$folder/hakohige.desktop" || fail "the folder's hakohige.desktop is not valid"
menu="$scratch/data"
if XDG_DATA_HOME="$menu" "$folder/install-menu-entry.sh" >"$scratch/menu.log" 2>&1; then
  entry="$menu/applications/hakohige.desktop"
  desktop-file-validate "$entry" || fail "the installed entry is not valid"
  for line in "Exec=\"$folder/hakohige\" %f" "TryExec=$folder/hakohige" "Icon=$folder/hakohige.png"; do
    grep -qxF -- "$line" "$entry" || fail "the installed entry lacks the line $line:"$'\n'"$(cat "$entry")"
  done
else
  fail "install-menu-entry.sh failed: $(cat "$scratch/menu.log")"
fi

finish "the packaged folder runs wherever it is unpacked"
