#!/bin/sh
# Checks a plug-in DLL's outside: a 32-bit x86 PE, exactly one export named
# REALPluginMain (undecorated), and imports from the allowed DLLs only.
# usage: check_dll.sh OBJDUMP DLL ALLOWED_IMPORT...
set -eu
objdump=$1 dll=$2
shift 2
info=$("$objdump" -p "$dll")
fail() { echo "$dll: $*" >&2; exit 1; }

echo "$info" | grep -q 'file format pei-i386' || fail "not a 32-bit x86 PE"
exports=$(echo "$info" | awk '/\[Ordinal\/Name Pointer\] Table/ { on = 1; next }
                              on && /^[[:space:]]*$/ { on = 0 }
                              on { sub(/^.*\] */, ""); print }')
[ "$exports" = "REALPluginMain" ] || fail "exports [$exports], want only REALPluginMain"

imports=$(echo "$info" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort -u)
for dllname in $imports; do
  ok=no
  for allowed in "$@"; do
    [ "$(echo "$dllname" | tr a-z A-Z)" = "$(echo "$allowed" | tr a-z A-Z)" ] && ok=yes
  done
  [ $ok = yes ] || fail "imports $dllname; allowed: $*"
done
echo "$dll: PE32 i386, exports REALPluginMain, imports" $imports
