#!/bin/sh
# Checks what a plug-in DLL runs at load and what it may lock, from the
# unstripped DLL:
# - no static initialiser at all: no _GLOBAL__sub_I_ symbol, no entry in
#   the C++ initialiser table (.CRT$XC*) where the start-up has one, and an
#   empty constructor list (the plug-ins link without the C runtime
#   start-up, so nothing would walk the list; an entry there is still code
#   someone expected to run at load);
# - no thread library and no lock: no pthread symbol, and no import that
#   makes a thread, a thread-local slot, a semaphore, an event, a mutex, a
#   critical section, a slim lock or a one-time initialisation, waits, or
#   takes msvcrt's locks. (The mingw-w64 DLL start-up would bring critical
#   sections and TlsGetValue for its list of thread-key destructors; the
#   plug-ins link without it.)
# usage: check_nothing_at_load.sh OBJDUMP NM DLL
set -eu
objdump=$1 nm=$2 dll=$3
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

# The constructor list the linker lays out: -1, the constructors, 0.
ctors=$(address_of __CTOR_LIST__)
words=""
if [ -n "$ctors" ]; then
  words=$("$objdump" -s --start-address=0x$ctors --stop-address=$((0x$ctors + 64)) "$dll" |
          awk '/^ [0-9a-f]+ / { for (i = 2; i <= 5 && $i ~ /^[0-9a-f]+$/ && length($i) == 8; i++) {
                 w = $i; print substr(w,7,2) substr(w,5,2) substr(w,3,2) substr(w,1,2) } }' |
          awk 'NR == 1 && $0 == "ffffffff" { next } $0 == "00000000" { exit } { print }')
fi
for w in $words; do
  name=$(echo "$symbols" | awk -v a="$w" '$1 == a && $2 ~ /[Tt]/ && $3 !~ /^\./ { print $3; exit }')
  fail "constructor at load: 0x$w ${name:-(no symbol)}"
done

threads=$(echo "$symbols" | grep -iE 'pthread|winpthread' | head -n 5 || true)
[ -z "$threads" ] || fail "thread library symbols: $threads"

imports=$("$objdump" -p "$dll" | sed -n '/The Import Tables/,/^The Export/p' |
          awk 'NF >= 3 && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ { print $3 }')
forbidden=$(echo "$imports" | grep -E '^(Tls|InitOnce|CreateSemaphore|CreateEvent|CreateMutex|CreateThread|_beginthread|_endthread|AcquireSRWLock|ReleaseSRWLock|SleepConditionVariable|InitializeConditionVariable|WaitFor|Sleep|[A-Za-z]*CriticalSection|_lock$|_unlock$)' || true)
[ -z "$forbidden" ] || fail "imports thread or lock functions:" $forbidden

echo "$dll: no initialiser of its own (constructor list: ${words:-empty}), no thread library, no lock imported"
