#!/bin/sh
# plughost on damaged and crafted copies of a sound DLL (made by
# make_damaged), on a directory, a FIFO and a device: every refusal is one
# line, "plughost: [PATH]: " and what is wrong, status 2, and info and list
# refuse a damaged file in the same words; a sound DLL this runner does not
# load is described as what it is; a DLL padded to 600 MiB is described
# (its SHA-256 that of the whole file) without being read whole.
# usage: check_damaged.sh SOURCE MAKER... -- RUNNER...
#   SOURCE: the sound DLL, or --small for the one make_damaged makes
set -eu
source=$1
shift
maker=""
while [ "$1" != "--" ]; do maker="$maker \"$1\""; shift; done
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
eval "$maker \"\$source\" \"\$work\""
failures=0 checked=0
fail() { echo "$*" >&2; failures=$((failures + 1)); }

# Runs the runner on FILE with VERB; sets out (one string, \r dropped) and st.
run() {
  st=0
  out=$("$@" 2>&1 </dev/null) || st=$?
  out=$(printf '%s' "$out" | tr -d '\r')
}
# The verb's status and output on FILE: status 2 and one line.
refusal() {
  file=$1 verb=$2
  shift 2
  run "$@" "$file" "$verb"
  [ "$st" -eq 2 ] || fail "$verb [$file]: status $st, want 2: $out"
  [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "$verb [$file]: more than one line: $out"
}

tab=$(printf '\t')
while IFS="$tab" read -r name verdict pattern; do
  file=$work/$name.dll
  checked=$((checked + 1))
  case $verdict in
    refused)
      refusal "$file" info "$@"
      info=$out
      refusal "$file" list "$@"
      [ "$out" = "$info" ] || fail "$name: list says [$out], info says [$info]"
      reason=${info#"plughost: [$file]: "}
      [ "$reason" != "$info" ] || fail "$name: [$info] does not begin with plughost: [$file]: "
      printf '%s\n' "$reason" | grep -Eqx -- "$pattern" || fail "$name: [$reason] does not match [$pattern]"
      ;;
    unloadable)
      run "$@" "$file" info
      [ "$st" -eq 0 ] || fail "info [$name]: status $st: $out"
      refusal "$file" list "$@"
      printf '%s\n' "$out" |
        grep -Eqx -- "plughost: unable to open shared library \[.*\] \(it is $pattern; this runner loads .*\)" ||
        fail "$name: [$out] does not say it is $pattern"
      ;;
    sound)
      run "$@" "$file" info
      [ "$st" -eq 0 ] || fail "info [$name]: status $st: $out"
      ;;
  esac
done <"$work/cases.txt"

# Not regular files: described as what they are, never opened.
mkdir "$work/folder.dll"
mkfifo "$work/fifo.dll"
for special in folder.dll:directory fifo.dll:FIFO; do
  file=$work/${special%%:*} what=${special#*:}
  checked=$((checked + 1))
  refusal "$file" info "$@"
  [ "$out" = "plughost: [$file]: it is a $what, not a library" ] || fail "info [$file]: $out"
  refusal "$file" list "$@"
  printf '%s\n' "$out" | grep -Eqx -- "plughost: unable to open shared library \[.*\] \(it is a $what; .*\)" ||
    fail "list [$file]: $out"
done

run "$@" "$work/padded.dll" info
checked=$((checked + 1))
want=$(sha256sum "$work/padded.dll" | cut -d' ' -f1)
[ "$st" -eq 0 ] || fail "info [padded.dll]: status $st: $out"
printf '%s\n' "$out" | grep -qx "  size     629145600 bytes" || fail "info [padded.dll]: no size line: $out"
printf '%s\n' "$out" | grep -qx "  sha256   $want" || fail "info [padded.dll]: sha256 is not $want: $out"

[ "$failures" -eq 0 ] || { echo "$failures of $checked files not answered as they should be" >&2; exit 1; }
echo "$checked damaged, crafted and special files answered as they should be"
