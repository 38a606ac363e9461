A reader that goes away: under Windows one line and status 2.

  $ (set -o pipefail; head -c 3000000 /dev/zero | plughost "$GELVO" call Gelvo_toReverse - | head -c 0)
  plughost: cannot write standard output: Pipe not connected.
  [2]
