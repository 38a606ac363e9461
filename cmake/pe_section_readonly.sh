#!/bin/sh
# Clears the write flag (IMAGE_SCN_MEM_WRITE) of one section of a PE file in
# place, and sets the header's checksum again. GNU ld and objcopy always mark
# .rsrc writable, though nothing writes a resource after load; the loader
# maps a section as its header says.
# usage: pe_section_readonly.sh FILE SECTION
set -eu
file=$1 section=$2
fail() { echo "$file: $*" >&2; exit 1; }

# Unsigned little-endian number of COUNT bytes at OFFSET.
number() { od -An -t u"$2" -j "$1" -N "$2" "$file" | tr -d ' '; }
# Writes VALUE as COUNT little-endian bytes at OFFSET.
put() {
  bytes="" k=0
  while [ $k -lt "$3" ]; do bytes="$bytes$(printf '\\%03o' $(($2 >> (8 * k) & 255)))"; k=$((k + 1)); done
  printf "$bytes" | dd of="$file" bs=1 seek="$1" conv=notrunc 2>/dev/null
}
# The PE checksum: the file's 16-bit words summed with end-around carry, the
# checksum field counted as 0, plus the file's length.
checksum() {
  od -An -v -t u2 "$file" | awk -v skip=$(($1 / 2)) -v size="$(wc -c <"$file")" '
    { for (i = 1; i <= NF; i++) { if (n != skip && n != skip + 1) { s += $i; if (s > 65535) s = s % 65536 + int(s / 65536) } n++ } }
    END { printf "%d\n", s + size }'
}

pe=$(number 60 4)
[ "$(od -An -c -j "$pe" -N 2 "$file" | tr -d ' ')" = PE ] || fail "not a PE file"
count=$(number $((pe + 6)) 2)
optional=$(number $((pe + 20)) 2)
table=$((pe + 24 + optional))
i=0
while [ $i -lt "$count" ]; do
  header=$((table + 40 * i))
  name=$(dd if="$file" bs=1 skip=$header count=8 2>/dev/null | tr -d '\000')
  if [ "$name" = "$section" ]; then
    flags=$(number $((header + 36)) 4)
    put $((header + 36)) $((flags & 0x7FFFFFFF)) 4
    put $((pe + 24 + 64)) "$(checksum $((pe + 24 + 64)))" 4
    exit 0
  fi
  i=$((i + 1))
done
fail "no section $section"
