#!/bin/sh
# Runs COMMAND on a copy of DLL whose entry point has bit 7 of its low byte
# flipped: an entry that still lies in the code, so no check of the PE
# reader tells it from the right one, but one that starts in the middle of
# a function. Each word @DLL@ of COMMAND stands for the copy's path.
# usage: with_entry_flipped.sh DLL COMMAND...
set -eu
dll=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy=$work/$(basename "$dll")
cp "$dll" "$copy"
byte() { od -An -tu1 -j "$1" -N 1 "$copy" | tr -d ' '; }
# AddressOfEntryPoint: 16 bytes into the optional header, which follows the
# 4-byte signature and the 20-byte file header at e_lfanew (offset 0x3c).
header=$(($(byte 60) + 256 * $(byte 61) + 65536 * $(byte 62) + 16777216 * $(byte 63)))
at=$((header + 24 + 16))
flipped=$(($(byte "$at") ^ 128))
printf "\\$(printf %o "$flipped")" | dd of="$copy" bs=1 seek="$at" conv=notrunc 2>/dev/null
for word; do
  shift
  [ "$word" = @DLL@ ] && word=$copy
  set -- "$@" "$word"
done
"$@"
