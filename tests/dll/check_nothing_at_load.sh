#!/bin/sh
# Checks what a plug-in DLL runs at load and what it may lock, from the
# unstripped DLL:
# - no static initialiser of our own: no _GLOBAL__sub_I_ symbol, no entry
#   in the C++ initialiser table (.CRT$XC*), and in the constructor list
#   only libgcc's two (register_frame_ctor, from crtbegin: registers the
#   unwind tables with libgcc's DLL if one is loaded, else nothing; and
#   ___cpu_indicator_init, behind __builtin_cpu_supports: CPUID into a
#   static record, no memory, no lock);
# - no thread library: no pthread symbol, and no import that makes a
#   thread, a thread-local slot, a semaphore, an event, a mutex or a
#   one-time initialisation;
# - the critical-section and TlsGetValue imports that the mingw-w64 start-up
#   brings (its list of thread-key destructors, tlsthrd.c) called only from
#   that start-up code, which runs at load, unload and thread exit, never in
#   a method; and nothing in the DLL registering a key destructor, so the
#   list stays empty.
# usage: check_nothing_at_load.sh OBJDUMP NM DLL
set -eu
objdump=$1 nm=$2 dll=$3
fail() { echo "$dll: $*" >&2; exit 1; }

symbols=$("$nm" "$dll")
disassembly=$("$objdump" -d --no-show-raw-insn "$dll")

initialisers=$(echo "$symbols" | grep -E '_GLOBAL__(sub_)?I_' || true)
[ -z "$initialisers" ] || fail "static initialisers: $initialisers"

address_of() { echo "$symbols" | awk -v name="$1" '$3 == name { print $1; exit }'; }
xca=$(address_of '.CRT$XCA') xcz=$(address_of '.CRT$XCZ')
[ -n "$xca" ] && [ -n "$xcz" ] || fail "no C++ initialiser table bounds"
[ $((0x$xcz - 0x$xca)) -le 4 ] || fail "C++ initialiser table has entries ($xca..$xcz)"

# The constructor list: -1, the constructors, 0.
ctors=$(address_of __CTOR_LIST__) dtors=$(address_of __DTOR_LIST__)
[ -n "$ctors" ] && [ -n "$dtors" ] || fail "no constructor list"
words=$("$objdump" -s --start-address=0x$ctors --stop-address=0x$dtors "$dll" |
        awk '/^ [0-9a-f]+ / { for (i = 2; i <= 5 && $i ~ /^[0-9a-f]{8}$/; i++) {
               w = $i; print substr(w,7,2) substr(w,5,2) substr(w,3,2) substr(w,1,2) } }')
allowed_ctors="_register_frame_ctor ___cpu_indicator_init"
for w in $words; do
  case $w in ffffffff|00000000) continue ;; esac
  name=$(echo "$symbols" | awk -v a="$w" '$1 == a && $2 ~ /[Tt]/ && $3 !~ /^\./ { print $3; exit }')
  case " $allowed_ctors " in
    *" $name "*) ;;
    *) fail "constructor at load: 0x$w ${name:-(no symbol)}; allowed: $allowed_ctors" ;;
  esac
done

threads=$(echo "$symbols" | grep -iE 'pthread|winpthread' | head -n 5 || true)
[ -z "$threads" ] || fail "thread library symbols: $threads"

imports=$("$objdump" -p "$dll" | sed -n '/The Import Tables/,/^The Export/p' |
          awk 'NF >= 3 && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ { print $3 }')
forbidden=$(echo "$imports" | grep -E '^(TlsAlloc|TlsFree|TlsSetValue|InitOnce|CreateSemaphore|CreateEvent|CreateMutex|CreateThread|_beginthread|_endthread|AcquireSRWLock|SleepConditionVariable|InitializeConditionVariable|WaitForSingleObject|WaitForMultipleObjects|TryEnterCriticalSection)' || true)
[ -z "$forbidden" ] || fail "imports thread or lock functions:" $forbidden

# Every call site of a critical-section or TlsGetValue import, by the function
# it is in.
iat=$(echo "$symbols" | awk '$2 == "I" && $3 ~ /^__imp__(EnterCriticalSection|LeaveCriticalSection|InitializeCriticalSection|DeleteCriticalSection|TlsGetValue)@/ { print "0x" $1, $3 }')
callers=$(echo "$disassembly" | awk -v iat="$iat" '
  BEGIN { n = split(iat, f, /[ \n]/); for (i = 1; i < n; i += 2) imp[f[i]] = f[i + 1] }
  /^[0-9a-f]+ <.*>:$/ { fn = $2; gsub(/[<>:]/, "", fn) }
  { for (a in imp) if (index($0, a) > 0 && $0 ~ /(call|jmp|mov)/) print fn, imp[a] }' | sort -u)
allowed_callers="___mingw_TLScallback ___mingwthr_run_key_dtors.part.0 ___mingwthr_run_key_dtors ____w64_mingwthr_add_key_dtor ____w64_mingwthr_remove_key_dtor"
echo "$callers" | while read -r fn imp; do
  [ -n "$fn" ] || continue
  case " $allowed_callers " in
    *" $fn "*) ;;
    *) fail "$fn uses $imp; only the start-up's thread-key list may: $allowed_callers" ;;
  esac
done
registrations=$(echo "$disassembly" | grep -E 'call .*<____w64_mingwthr_add_key_dtor>' || true)
[ -z "$registrations" ] || fail "registers a thread-key destructor: $registrations"

echo "$dll: no initialiser of its own, no thread library; start-up lock imports only in:" \
     $(echo "$callers" | awk '{ print $1 }' | sort -u)
