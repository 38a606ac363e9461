#!/bin/sh
# A relative or bare library path means exactly that file, from the current
# folder, in list, call, info and bench, not one the loader's search order
# finds (beside the runner first, under Windows): in a folder whose
# GelvoPlugIn_001.dll is the graphics DLL, with the sequence DLL of that
# name beside the runner, every verb works on the graphics DLL; in a folder
# without it, the bare name is refused as no such file.
# usage: check_that_file.sh RUNNER_EXE SEQUENCE_DLL GRAPHICS_DLL [EMULATOR...]
set -eu
runner=$1 sequence=$2 graphics=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/here" "$work/empty"
cp "$runner" "$work/bin/"
cp "$sequence" "$work/bin/GelvoPlugIn_001.dll"
cp "$graphics" "$work/here/GelvoPlugIn_001.dll"
exe=$work/bin/$(basename "$runner")
fail() { echo "$*" >&2; exit 1; }
run() { st=0; out=$(cd "$1" && shift && "$@" 2>&1 </dev/null) || st=$?; out=$(printf '%s' "$out" | tr -d '\r'); }

for name in ./GelvoPlugIn_001.dll GelvoPlugIn_001.dll; do
  run "$work/here" "$@" "$exe" "$name" list
  [ "$st" -eq 0 ] || fail "list [$name]: status $st: $out"
  printf '%s\n' "$out" | grep -q VyrInvertRect || fail "list [$name] is not the graphics DLL's: $out"
  printf '%s\n' "$out" | grep -q DNASequenceFilter && fail "list [$name] shows the sequence methods: $out"
  run "$work/here" "$@" "$exe" "$name" call VyrUpdateMenu
  [ "$st" -eq 0 ] && [ "$out" = "-1" ] || fail "call [$name] VyrUpdateMenu: status $st: $out"
  run "$work/here" "$@" "$exe" "$name" info
  [ "$st" -eq 0 ] || fail "info [$name]: status $st: $out"
  printf '%s\n' "$out" | grep -q "Graphics methods plug-in" || fail "info [$name] is not the graphics DLL's: $out"
  printf '%s\n' "$out" | grep -q "USER32.dll" || fail "info [$name] mixes the two files: $out"
  run "$work/here" "$@" "$exe" "$name" bench --sizes 1 --modes warm
  printf '%s\n' "$out" | grep -qE "DNA|Gelvo3?_" && fail "bench [$name] times the sequence DLL: $out"
  run "$work/empty" "$@" "$exe" "$name" list
  [ "$st" -eq 2 ] || fail "list [$name] where there is none: status $st: $out"
  printf '%s\n' "$out" | grep -qx "plughost: unable to open shared library \[$name\] (no such file, or it cannot be read)" ||
    fail "list [$name] where there is none: $out"
  run "$work/empty" "$@" "$exe" "$name" info
  [ "$st" -eq 2 ] && [ "$out" = "plughost: [$name]: no such file" ] || fail "info [$name] where there is none: $st: $out"
done
echo "a relative and a bare library path each mean the file in the current folder"
