#!/bin/sh
# Checks what a plug-in DLL leaves writable and which protections it asks
# the loader for:
# - the PE flags DYNAMIC_BASE (0x40, it may be loaded anywhere), NX_COMPAT
#   (0x100, data is never executed) and NO_SEH (0x400, it registers no
#   exception handler);
# - its constants in a read-only section, and no writable section (the
#   import table aside, which the loader fills in) holding more than
#   MAX_WORDS 32-bit words: the few words the code changes after load (the
#   resolver, the callback caches, the kernel choice, the codon table).
# usage: check_hardening.sh OBJDUMP DLL MAX_WORDS
set -eu
objdump=$1 dll=$2 max_words=$3
fail() { echo "$dll: $*" >&2; exit 1; }

headers=$("$objdump" -p "$dll")
flags=$(echo "$headers" | awk '$1 == "DllCharacteristics" { print $2; exit }')
[ -n "$flags" ] || fail "no DllCharacteristics in the PE header"
for flag in 0x40:DYNAMIC_BASE 0x100:NX_COMPAT 0x400:NO_SEH; do
  [ $((0x$flags & ${flag%%:*})) -ne 0 ] || fail "DllCharacteristics 0x$flags lacks ${flag#*:}"
done

# objdump -h gives each section on two lines: index, name, size, ..., then
# its flags. A loaded section without READONLY is writable.
sections=$("$objdump" -h "$dll" | awk '
  $1 ~ /^[0-9]+$/ && NF >= 7 { name = $2; size = $3; next }
  name != "" { print name, size, ($0 ~ /ALLOC/ ? "alloc" : "-"), ($0 ~ /READONLY/ ? "ro" : "rw"); name = "" }')
echo "$sections" | grep -q '^\.rdata .* alloc ro$' || fail "no read-only .rdata section: constants are writable"

writable=0 listed=""
while read -r name size alloc access; do
  [ "$alloc" = alloc ] && [ "$access" = rw ] || continue
  [ "$name" = .idata ] && continue
  writable=$((writable + 0x$size))
  listed="$listed $name=$((0x$size))"
done <<EOF
$sections
EOF
[ "$writable" -le $((max_words * 4)) ] ||
  fail "writable sections hold $writable bytes ($listed ), more than $max_words words"

echo "$dll: DllCharacteristics 0x$flags (DYNAMIC_BASE NX_COMPAT NO_SEH), writable:${listed:- none} ($writable of at most $((max_words * 4)) bytes)"
