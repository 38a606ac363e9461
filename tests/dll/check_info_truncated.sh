#!/bin/sh
# plughost LIBRARY info on a DLL cut short at many lengths, and on one with
# its header's offsets overwritten: every run ends with a report (status 0)
# or a refusal (status 2 and a message), never a crash.
# usage: check_info_truncated.sh DLL RUNNER...
set -eu
dll=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
size=$(wc -c <"$dll")
pe=$(od -An -t u4 -j 60 -N 4 "$dll" | tr -d ' ')

run() {
  status=0
  output=$("$@" "$work/cut.dll" info 2>&1) || status=$?
  case $status in
    0 | 2) ;;
    *) echo "info on $1: status $status: $output" >&2; exit 1 ;;
  esac
}

for length in 0 1 63 64 $((pe + 3)) $((pe + 24)) $((pe + 100)) $((pe + 248)) $((pe + 400)) 1024 1536 \
              $((size / 2)) $((size - 1)); do
  head -c "$length" "$dll" >"$work/cut.dll"
  run "$@"
done
# Whole file, with the export and import directory addresses (data
# directories 0 and 1) pointing far outside it.
for at in $((pe + 24 + 96)) $((pe + 24 + 104)); do
  cp "$dll" "$work/cut.dll"
  printf '\377\377\377\177' | dd of="$work/cut.dll" bs=1 seek="$at" conv=notrunc 2>/dev/null
  run "$@"
done
echo "$dll: info survives $((13 + 2)) damaged copies"
