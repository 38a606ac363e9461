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
(the line on standard error, which the terminal shows with the rest). The
line is typed once the request shows, as a person would: the terminal
echoes what is typed when it arrives, so text sent at once could show
before or after the request.

  $ type_after_request() {
  >   i=0
  >   until grep -q Ctrl-D shown 2>/dev/null || [ $i -ge 600 ]; do sleep 0.1; i=$((i + 1)); done
  >   printf 'GAT\n'
  > }
  $ type_after_request | script -qec "$RUNNER '$GELVO' call DNASequenceFilter -" /dev/null | tee shown | tr -d '\r'
  plughost: reading inText from standard input; end it with Ctrl-D
  GAT
  GAT

Text from the command line reaches the plug-in as the system passes it on:
UTF-8.

  $ plughost "$GELVO" call Gelvo_toReverse --hex "é€A"
  hex: 41 AC 82 E2 A9 C3
