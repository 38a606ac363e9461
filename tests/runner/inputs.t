file: and - read at most 64 MiB, so an endless source stops at once; a
directory is refused, a FIFO read as what it is. The endless sources are
256 MiB, so that a runner without the limit fails the case rather than
filling memory.

  $ plughost "$GELVO" call Gelvo_toReverse "file:$HERE"
  plughost: argument inSeqNums: file:[* is a directory; try 'plughost * call Gelvo_toReverse --help' (glob)
  [2]
  $ plughost "$GELVO" call Gelvo_toReverse file:no-such-file
  plughost: argument inSeqNums: file:[no-such-file] cannot be read (No such file or directory); try 'plughost * call Gelvo_toReverse --help' (glob)
  [2]
  $ head -c 268435456 /dev/zero | plughost "$GELVO" call DNASequenceFilter -
  plughost: argument inText: - (standard input) holds more than the 64 MiB that file: and - read; try 'plughost * call DNASequenceFilter --help' (glob)
  [2]
  $ head -c 67108864 /dev/zero | plughost "$GELVO" call DNASequenceFilter -
  
  $ (head -c 67108864 /dev/zero; echo) | plughost "$GELVO" call DNASequenceFilter -
  plughost: argument inText: - (standard input) holds more than the 64 MiB that file: and - read; try 'plughost * call DNASequenceFilter --help' (glob)
  [2]
  $ mkfifo fifo && (printf GATC >fifo &) && plughost "$GELVO" call Gelvo_toReverse file:fifo
  CTAG
  $ rm fifo
