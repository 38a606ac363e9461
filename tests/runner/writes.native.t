A reader that goes away ends the run as it ends the system's tools: by
SIGPIPE, status 141 from the shell.

  $ (set -o pipefail; head -c 3000000 /dev/zero | plughost "$GELVO" call Gelvo_toReverse - | head -c 0)
  [141]
