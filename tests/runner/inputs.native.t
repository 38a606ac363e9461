An endless FIFO stops at the limit too.

  $ mkfifo endless && (head -c 268435456 /dev/zero >endless 2>/dev/null &) && plughost "$GELVO" call Gelvo_toReverse file:endless
  plughost: argument inSeqNums: file:[endless] holds more than the 64 MiB that file: and - read; try 'plughost * call Gelvo_toReverse --help' (glob)
  [2]
  $ rm endless

A FIFO that no one writes to is waited on within the time limit, and the
wait is the runner's own.

  $ mkfifo silent && plughost "$GELVO" call Gelvo_toReverse --timeout 1 file:silent
  plughost: the runner did not finish while reading the arguments of Gelvo_toReverse within the time limit of 1 s (--timeout SECONDS sets it; 0 for none)
  [2]
  $ rm silent

On a terminal, standard input is asked for in a line before it is read
(the line on standard error, which the terminal shows with the rest).

  $ printf 'GAT\n' | script -qec "$RUNNER '$GELVO' call DNASequenceFilter -" /dev/null | tr -d '\r'
  GAT
  plughost: reading inText from standard input; end it with Ctrl-D
  GAT

Text from the command line reaches the plug-in as the system passes it on:
UTF-8.

  $ plughost "$GELVO" call Gelvo_toReverse --hex "é€A"
  hex: 41 AC 82 E2 A9 C3
