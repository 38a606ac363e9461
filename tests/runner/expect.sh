#!/bin/sh
# Runs a command and checks its exit status and combined output.
# usage: expect.sh [--lf] STATUS PATTERN COMMAND [ARG...]
# PATTERN is a grep -E pattern that must match the output as a whole (every
# line joined with "|"). With --lf the lines must end in a bare line feed.
set -u
lf=
if [ "$1" = "--lf" ]; then lf=1; shift; fi
want_status=$1 pattern=$2
shift 2
output=$("$@" 2>&1 </dev/null)
status=$?
if [ -n "$lf" ] && printf '%s' "$output" | grep -q "$(printf '\r')"; then
  echo "output has a carriage return: $(printf '%s' "$output" | od -c | head -n 3)" >&2
  exit 1
fi
joined=$(printf '%s' "$output" | tr -d '\r' | paste -sd '|' -)
if [ "$status" -ne "$want_status" ]; then
  echo "exit status $status, want $want_status; output: $joined" >&2
  exit 1
fi
if ! printf '%s\n' "$joined" | grep -Eqx -- "$pattern"; then
  echo "output [$joined] does not match [$pattern]" >&2
  exit 1
fi
echo "ok: $joined"
