Every write to standard output is checked, so a full disk, a closed
standard output or a file size limit is one line and status 2 from every
verb and every --help.

  $ for words in "--help" "$GELVO list --help" "$GELVO call --help" "$GELVO info --help" "$GELVO bench --help" \
  >     "$GELVO list" "$GELVO call Gelvo_toReverse GATC" "$GELVO call Gelvo_toReverse --help" \
  >     "$GELVO bench --sizes 1 --methods Gelvo_toReverse --min-time 0"; do
  >   plughost $words >/dev/full
  > done
  plughost: cannot write standard output: * (glob)
  plughost: cannot write standard output: * (glob)
  plughost: cannot write standard output: * (glob)
  plughost: cannot write standard output: * (glob)
  plughost: cannot write standard output: * (glob)
  plughost: cannot write standard output: * (glob)
  plughost: cannot write standard output: * (glob)
  plughost: cannot write standard output: * (glob)
  plughost: cannot write standard output: * (glob)
  [2]
  $ for words in "--help" "$GELVO list --help" "$GELVO call --help" "$GELVO info --help" "$GELVO bench --help" \
  >     "$GELVO list" "$GELVO call Gelvo_toReverse GATC" "$GELVO call Gelvo_toReverse --help" \
  >     "$GELVO bench --sizes 1 --methods Gelvo_toReverse --min-time 0"; do
  >   plughost $words >&-
  > done
  plughost: cannot write standard output: * (glob)
  plughost: cannot write standard output: * (glob)
  plughost: cannot write standard output: * (glob)
  plughost: cannot write standard output: * (glob)
  plughost: cannot write standard output: * (glob)
  plughost: cannot write standard output: * (glob)
  plughost: cannot write standard output: * (glob)
  plughost: cannot write standard output: * (glob)
  plughost: cannot write standard output: * (glob)
  [2]

Under a file size limit of 0 (SIGXFSZ ignored, as ./plughost ignores it for
Wine), its standard error through a pipe, which the limit does not bound:

  $ limited() {
  >   eval "set -- $RUNNER \"\$@\""
  >   checked plughost bash -c 'set -o pipefail; (ulimit -f 0; trap "" XFSZ; exec "$@" >out) 2>&1 | cat >&2' sh "$@"
  > }
  $ for words in "--help" "$GELVO list --help" "$GELVO call --help" "$GELVO info --help" "$GELVO bench --help" \
  >     "$GELVO list" "$GELVO call Gelvo_toReverse GATC" "$GELVO call Gelvo_toReverse --help" \
  >     "$GELVO bench --sizes 1 --methods Gelvo_toReverse --min-time 0"; do
  >   limited $words
  > done
  plughost: cannot write standard output: * (glob)
  plughost: cannot write standard output: * (glob)
  plughost: cannot write standard output: * (glob)
  plughost: cannot write standard output: * (glob)
  plughost: cannot write standard output: * (glob)
  plughost: cannot write standard output: * (glob)
  plughost: cannot write standard output: * (glob)
  plughost: cannot write standard output: * (glob)
  plughost: cannot write standard output: * (glob)
  [2]
