#!/usr/bin/env bash
# Puts hakohige into the user's own applications menu, for the program's folder this script
# stands in: a copy of the folder's hakohige.desktop whose Exec, TryExec and Icon name the
# folder's program and icon. Needs no administrator. Run it again after moving the folder;
# with --remove it takes the entry out of the menu again.
set -euo pipefail

folder="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd -P)"
applications="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
entry="$applications/hakohige.desktop"

if [[ "${1:-}" == "--remove" ]]; then
  rm -f "$entry"
  echo "メニューから hakohige を外しました（$entry）。"
  exit 0
fi
if [[ $# -gt 0 ]]; then
  echo "usage: install-menu-entry.sh [--remove]" >&2
  exit 1
fi
for file in hakohige hakohige.desktop hakohige.png; do
  if [[ ! -e "$folder/$file" ]]; then
    echo "install-menu-entry: 「$folder」に $file がありません。プログラムのフォルダーの中で実行してください。" >&2
    exit 1
  fi
done
# A newline cannot stand in an entry; a % must be doubled in Exec, which GLib's menus then
# look for as it stands and so leave the entry out.
if [[ "$folder" == *$'\n'* || "$folder" == *%* ]]; then
  echo "install-menu-entry: 「$folder」の名前に改行か % があるため、メニューに入れられません。フォルダーの名前を変えてから実行してください。" >&2
  exit 1
fi

# A string value of a desktop entry: a backslash is written as two.
string_value() {
  printf '%s' "${1//\\/\\\\}"
}
# A path as the one argument of Exec: in double quotes, with \ " ` and $ escaped inside them,
# written as a string value.
exec_value() {
  local quoted="$1"
  quoted="${quoted//\\/\\\\}"
  quoted="${quoted//\"/\\\"}"
  quoted="${quoted//\`/\\\`}"
  quoted="${quoted//\$/\\\$}"
  string_value "\"$quoted\""
}

mkdir -p "$applications"
written="$(mktemp "$applications/.hakohige.desktop.XXXXXX")"
trap 'rm -f "$written"' EXIT
while IFS= read -r line || [[ -n "$line" ]]; do
  case "$line" in
    Exec=*) line="Exec=$(exec_value "$folder/hakohige") %f" ;;
    TryExec=* | \#*) continue ;;
    Icon=*) line="Icon=$(string_value "$folder/hakohige.png")" ;;
  esac
  printf '%s\n' "$line"
  if [[ "$line" == Exec=* ]]; then
    printf 'TryExec=%s\n' "$(string_value "$folder/hakohige")"
  fi
done <"$folder/hakohige.desktop" >"$written"
chmod 644 "$written"
mv -f "$written" "$entry"
trap - EXIT
if command -v update-desktop-database >/dev/null 2>&1; then
  update-desktop-database -q "$applications" || true
fi
echo "メニューに hakohige を入れました（$entry）。"
