#!/bin/sh
# Runs COMMAND with one more argument: PREFIX, then TEXT repeated COUNT
# times. The word is made here, at run time, because CTest's own files
# cannot hold a word of tens of thousands of quotes or backslashes.
# usage: with_long_word.sh TEXT COUNT PREFIX COMMAND [ARG...]
set -eu
text=$1 count=$2 prefix=$3
shift 3
word=$(T=$text N=$count awk 'BEGIN { for (i = 0; i < ENVIRON["N"]; i++) printf "%s", ENVIRON["T"] }')
exec "$@" "$prefix$word"
