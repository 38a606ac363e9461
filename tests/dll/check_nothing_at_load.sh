#!/bin/sh
# Checks, from the unstripped DLL's symbols, that nothing of ours runs at
# load and that no thread library came in:
# - no static initialiser at all: no _GLOBAL__sub_I_ symbol, and no entry
#   in the C++ initialiser table (.CRT$XC*) where the start-up has one (the
#   constructor list and the imports are read from the file by
#   dll_layout_tests: it is empty, and no thread, lock or one-time
#   initialisation function is imported);
# - no pthread or winpthread symbol. (The mingw-w64 DLL start-up would bring
#   critical sections and TlsGetValue for its list of thread-key
#   destructors; the plug-ins link without it.)
# usage: check_nothing_at_load.sh NM DLL
set -eu
nm=$1 dll=$2
fail() { echo "$dll: $*" >&2; exit 1; }

symbols=$("$nm" "$dll")

initialisers=$(echo "$symbols" | grep -E '_GLOBAL__(sub_)?I_' || true)
[ -z "$initialisers" ] || fail "static initialisers: $initialisers"

address_of() { echo "$symbols" | awk -v name="$1" '$3 == name { print $1; exit }'; }

# The C++ initialiser table of the mingw-w64 start-up, where there is one.
xca=$(address_of '.CRT$XCA') xcz=$(address_of '.CRT$XCZ')
if [ -n "$xca" ] && [ -n "$xcz" ]; then
  [ $((0x$xcz - 0x$xca)) -le 4 ] || fail "C++ initialiser table has entries ($xca..$xcz)"
fi

threads=$(echo "$symbols" | grep -iE 'pthread|winpthread' | head -n 5 || true)
[ -z "$threads" ] || fail "thread library symbols: $threads"

echo "$dll: no initialiser of its own, no thread library"
