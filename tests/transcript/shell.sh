#!/bin/sh
# The shell cram runs a transcript in: it reads the whole script cram sends
# on standard input first, then runs it with /dev/null there, so that a
# command reading its input never reads the rest of the transcript.
script=$(cat)
exec bash -c "$script" transcript </dev/null
