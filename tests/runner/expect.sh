#!/bin/sh
# Runs a command and checks its exit status and output.
# usage: expect.sh [--lf] [--name NAME] STATUS PATTERN COMMAND [ARG...]
# PATTERN is a grep -E pattern that must match the output as a whole:
# standard output, then standard error, every line joined with "|". With
# --lf the lines must end in a bare line feed. Whatever the pattern, a
# failure (status 2) must say one line on standard error, beginning
# "NAME:" ("plughost:" unless --name gives another), and a success nothing
# there.
set -u
lf= name=plughost
if [ "$1" = "--lf" ]; then lf=1; shift; fi
if [ "$1" = "--name" ]; then name=$2; shift 2; fi
want_status=$1 pattern=$2
shift 2
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
"$@" >"$out" 2>"$err" </dev/null
status=$?
if [ -n "$lf" ] && cat "$out" "$err" | grep -q "$(printf '\r')"; then
  echo "output has a carriage return: $(cat "$out" "$err" | od -c | head -n 3)" >&2
  exit 1
fi
joined=$(cat "$out" "$err" | tr -d '\r' | paste -sd '|' -)
if [ "$status" -ne "$want_status" ]; then
  echo "exit status $status, want $want_status; output: $joined" >&2
  exit 1
fi
errors=$(tr -d '\r' <"$err")
lines=$(printf '%s' "$errors" | grep -c '')
if [ "$status" -eq 2 ] && { [ "$lines" -ne 1 ] || [ "${errors#"$name": }" = "$errors" ]; }; then
  echo "a failure must say one line on standard error, beginning \"$name: \"; it said: $errors" >&2
  exit 1
fi
if [ "$status" -eq 0 ] && [ "$lines" -ne 0 ]; then
  echo "a success must say nothing on standard error; it said: $errors" >&2
  exit 1
fi
if ! printf '%s\n' "$joined" | grep -Eqx -- "$pattern"; then
  echo "output [$joined] does not match [$pattern]" >&2
  exit 1
fi
echo "ok: $joined"
