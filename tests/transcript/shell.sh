#!/bin/sh
# The shell cram runs a transcript in: it reads the whole script cram sends
# on standard input first, then runs it with /dev/null there, so that a
# command reading its input never reads the rest of the transcript; and
# TMPDIR, TEMP and TMP are the caller's again (run.sh).
script=$(cat)
if [ -n "${TRANSCRIPT_TMPDIR:-}" ]; then
  export TMPDIR=$TRANSCRIPT_TMPDIR TEMP=$TRANSCRIPT_TMPDIR TMP=$TRANSCRIPT_TMPDIR
else
  unset TMPDIR TEMP TMP
fi
exec bash -c "$script" transcript </dev/null
