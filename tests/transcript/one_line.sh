#!/bin/sh
# usage: one_line.sh NAME COMMAND...
# Runs COMMAND as it is (its standard input and output the caller's), keeps
# its standard error, and prints that after it ends; then checks the rule:
# status 0 says nothing on standard error; status 2 says one line there,
# beginning "NAME: "; a reader that went away ends it with status 141; any
# other ending breaks the rule. A breach is printed on standard error (so the
# transcript shows it) and written to $TRANSCRIPT_VIOLATIONS (so the run
# fails even where the output was sent away). The status is COMMAND's.
#
# A command that runs past $TRANSCRIPT_COMMAND_SECONDS (default 60) is ended
# and breaks the rule too, and the transcript's later commands through this
# wrapper are not run, so that a fault that makes commands wait or loop is a
# failure of its transcript, seen at once, and not a whole test's time limit
# spent.
name=$1
shift
limit=${TRANSCRIPT_COMMAND_SECONDS:-60}
late="ran past the time limit of"
if [ -n "${TRANSCRIPT_VIOLATIONS:-}" ] && grep -q "$late" "$TRANSCRIPT_VIOLATIONS" 2>/dev/null; then
  echo "one-line rule: $name not run, as a command before it $late $limit s" >&2
  exit 124
fi
err=$(mktemp)
timeout -k 5 "$limit" "$@" 2>"$err"
status=$?
cat "$err" >&2
lines=$(tr -d '\r' <"$err" | grep -c '')
first=$(head -n 1 "$err")
rm -f "$err"
breach=
case $status in
  0) [ "$lines" -eq 0 ] || breach="a success said $lines line(s) on standard error" ;;
  2) if [ "$lines" -ne 1 ]; then breach="a failure said $lines lines on standard error, not one"
     elif [ "${first#"$name: "}" = "$first" ]; then breach="a failure's line does not begin \"$name: \""
     fi ;;
  141) ;;
  124|137) breach="it $late $limit s and was ended" ;;
  *) breach="status $status: a failure is status 2" ;;
esac
if [ -n "$breach" ]; then
  echo "one-line rule broken by $name: $breach" >&2
  [ -z "${TRANSCRIPT_VIOLATIONS:-}" ] || echo "one-line rule broken by $name $*: $breach" >>"$TRANSCRIPT_VIOLATIONS"
fi
exit "$status"
