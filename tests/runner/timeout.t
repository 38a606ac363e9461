--timeout SECONDS, right after the verb or the method: 0 (no limit) to
1000000, in ASCII digits with an optional fraction (leading zeros add
nothing; a fraction past the microsecond is dropped). Anything else, a
second --timeout or none after it, is refused in one line before the
plug-in runs.

  $ for seconds in 0 0.5 1000000 1000000.0000009 00000001 000000000000000000001000000; do
  >   plughost "$GELVO" call Gelvo_toReverse --timeout "$seconds" GATC
  > done
  CTAG
  CTAG
  CTAG
  CTAG
  CTAG
  CTAG
  $ for seconds in 1000001 1000000.000001 10000000000000000000000 -1 +1 1. .5 1e3 0x10 '' ' 1' 1,5; do
  >   plughost "$GELVO" list --timeout "$seconds"
  > done
  plughost: --timeout wants seconds, 0 (no limit) to 1000000, in ASCII digits with an optional fraction, got [1000001]; try 'plughost * list --help' (glob)
  plughost: --timeout wants seconds, 0 (no limit) to 1000000, in ASCII digits with an optional fraction, got [1000000.000001]; try 'plughost * list --help' (glob)
  plughost: --timeout wants seconds, 0 (no limit) to 1000000, in ASCII digits with an optional fraction, got [10000000000000000000000]; try 'plughost * list --help' (glob)
  plughost: --timeout wants seconds, 0 (no limit) to 1000000, in ASCII digits with an optional fraction, got [-1]; try 'plughost * list --help' (glob)
  plughost: --timeout wants seconds, 0 (no limit) to 1000000, in ASCII digits with an optional fraction, got [+1]; try 'plughost * list --help' (glob)
  plughost: --timeout wants seconds, 0 (no limit) to 1000000, in ASCII digits with an optional fraction, got [1.]; try 'plughost * list --help' (glob)
  plughost: --timeout wants seconds, 0 (no limit) to 1000000, in ASCII digits with an optional fraction, got [.5]; try 'plughost * list --help' (glob)
  plughost: --timeout wants seconds, 0 (no limit) to 1000000, in ASCII digits with an optional fraction, got [1e3]; try 'plughost * list --help' (glob)
  plughost: --timeout wants seconds, 0 (no limit) to 1000000, in ASCII digits with an optional fraction, got [0x10]; try 'plughost * list --help' (glob)
  plughost: --timeout wants seconds, 0 (no limit) to 1000000, in ASCII digits with an optional fraction, got []; try 'plughost * list --help' (glob)
  plughost: --timeout wants seconds, 0 (no limit) to 1000000, in ASCII digits with an optional fraction, got [ 1]; try 'plughost * list --help' (glob)
  plughost: --timeout wants seconds, 0 (no limit) to 1000000, in ASCII digits with an optional fraction, got [1,5]; try 'plughost * list --help' (glob)
  [2]
  $ plughost "$GELVO" call Gelvo_toReverse --timeout 1 --timeout 2 GATC
  plughost: --timeout is given twice; try 'plughost * call Gelvo_toReverse --help' (glob)
  [2]
  $ plughost "$GELVO" list --timeout 1 --timeout 2
  plughost: --timeout is given twice; try 'plughost * list --help' (glob)
  [2]
  $ plughost "$GELVO" list --timeout 1 x --timeout
  plughost: --timeout is given twice; try 'plughost * list --help' (glob)
  [2]
  $ plughost "$GELVO" bench --timeout 1 --timeout 2
  plughost: --timeout is given twice; try 'plughost LIBRARY bench --help'
  [2]
  $ plughost "$GELVO" bench --timeout
  plughost: --timeout needs a value; try 'plughost LIBRARY bench --help'
  [2]
  $ plughost "$GELVO" list --timeout --help
  plughost: --timeout needs a value; try 'plughost * list --help' (glob)
  [2]
