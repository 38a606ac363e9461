#!/bin/sh
# Runs a command and checks its exit status and combined output.
# usage: expect.sh STATUS PATTERN COMMAND [ARG...]
# PATTERN is a grep -E pattern that must match the output as a whole (every
# line joined with "|").
set -u
want_status=$1 pattern=$2
shift 2
output=$("$@" 2>&1 </dev/null)
status=$?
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
