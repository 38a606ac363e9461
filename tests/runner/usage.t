A command line the runner cannot take is one line, status 2, ending with
where to look.

  $ plughost "$GELVO" call Nope
  plughost: no method [Nope] in this plug-in; try 'plughost * list' (glob)
  [2]
  $ plughost "$GELVO" call ""
  plughost: call needs a method name, got an empty one; try 'plughost * list' (glob)
  [2]
  $ plughost "$GELVO" call DNASequenceFilter a b
  plughost: DNASequenceFilter takes 1 argument(s), got 2; try 'plughost * call DNASequenceFilter --help' (glob)
  [2]
  $ plughost "$GELVO" call Gelvo3_SeqStrToAmi ATG x
  plughost: argument inOffset must be a 32-bit Integer, decimal or 0x hex, got [x]; try 'plughost * call Gelvo3_SeqStrToAmi --help' (glob)
  [2]
  $ plughost "$GELVO" call Gelvo_SeqNumsToStr hex:zz
  plughost: argument inSeqNums: hex:[zz] is not a hex string; try 'plughost * call Gelvo_SeqNumsToStr --help' (glob)
  [2]
  $ plughost "$GELVO" call Gelvo_SeqNumsToStr hex:012
  plughost: argument inSeqNums: hex:[012] has an odd number of digits; try 'plughost * call Gelvo_SeqNumsToStr --help' (glob)
  [2]
  $ plughost "$GELVO" frob
  plughost: unknown command [frob]; try 'plughost --help'
  [2]
  $ plughost
  plughost: no library given; try 'plughost --help'
  [2]
  $ plughost "$GELVO"
  plughost: no command after the library [*; try 'plughost --help' (glob)
  [2]
  $ plughost --version
  plughost: unknown option [--version] (a library whose name begins with - is ./--version); try 'plughost --help'
  [2]
  $ plughost "$GELVO" call
  plughost: call needs a method name; try 'plughost * list' for the methods (glob)
  [2]
  $ plughost "$GELVO" call --hex DNASequenceFilter GAT
  plughost: call needs a method name before its options, got [--hex]; try 'plughost * call --help' (glob)
  [2]
  $ plughost "$GELVO" info extra
  plughost: info takes nothing more, got [extra]; try 'plughost * info --help' (glob)
  [2]
  $ plughost "$GELVO" list extra junk
  plughost: list takes nothing more, got [extra]; try 'plughost * list --help' (glob)
  [2]
  $ plughost "$GELVO" call GelvoMatching - - 1 1
  plughost: - (standard input) can stand for one argument only; give inEnzymeSeqNums as file:PATH; try 'plughost * call GelvoMatching --help' (glob)
  [2]

A word a message shows stays on its line and within bounds.

  $ plughost "$GELVO" call Gelvo_NumberToChar "$(printf '1\n2')"
  plughost: argument inNumber must be a 32-bit Integer, decimal or 0x hex, got [1\\x0A2]; try 'plughost * call Gelvo_NumberToChar --help' (glob)
  [2]
  $ plughost "$GELVO" call Gelvo_NumberToChar "$(printf '1\016\037\1772')"
  plughost: argument inNumber must be a 32-bit Integer, decimal or 0x hex, got [1\\x0E\\x1F\\x7F2]; try 'plughost * call Gelvo_NumberToChar --help' (glob)
  [2]
  $ plughost "$GELVO" call Gelvo_NumberToChar "$(printf '7%.0s' $(seq 5000))"
  plughost: argument inNumber must be a 32-bit Integer, decimal or 0x hex, got [7777777777777777777777777777777777777777777777777777777777777777...] (5000 bytes); try 'plughost * call Gelvo_NumberToChar --help' (glob)
  [2]

Messages end in a line feed alone, as the output does, on Windows too.

  $ plughost "$GELVO" call Nope 2>&1 | tail -c 6 | od -An -c
     l   i   s   t   '  \n

Options come right after the method name, each once; a word after the
arguments that looks like one is named when the count is wrong.

  $ plughost "$GELVO" call DNASequenceFilter ACGT --hex
  plughost: DNASequenceFilter takes 1 argument(s), got 2; [--hex] looks like a misplaced or misspelt option (options come right after the method name); try 'plughost * call DNASequenceFilter --help' (glob)
  [2]
  $ plughost "$GELVO" call Gelvo3_SeqStrToAmi --Hex ATG 0
  plughost: Gelvo3_SeqStrToAmi takes 2 argument(s), got 3; [--Hex] looks like a misplaced or misspelt option (options come right after the method name); try 'plughost * call Gelvo3_SeqStrToAmi --help' (glob)
  [2]
  $ plughost "$GELVO" call Gelvo3_SeqStrToAmi ATG --hex
  plughost: argument inOffset must be a 32-bit Integer, decimal or 0x hex, got [--hex], which looks like a misplaced or misspelt option; try 'plughost * call Gelvo3_SeqStrToAmi --help' (glob)
  [2]
  $ plughost "$GELVO" call DNASequenceFilter --hex --hex GAT
  plughost: --hex is given twice; try 'plughost * call DNASequenceFilter --help' (glob)
  [2]
  $ plughost "$GELVO" call DNASequenceFilter --text --text GAT
  plughost: --text is given twice; try 'plughost * call DNASequenceFilter --help' (glob)
  [2]
  $ plughost "$GELVO" call DNASequenceFilter --canvas 2x2 --canvas 2x2 GAT
  plughost: --canvas is given twice; try 'plughost * call DNASequenceFilter --help' (glob)
  [2]
  $ plughost "$GELVO" call DNASequenceFilter --canvas 2x2 --png a.png --png b.png GAT
  plughost: --png is given twice; try 'plughost * call DNASequenceFilter --help' (glob)
  [2]
  $ for option in --hex --text --canvas --png --timeout --help -h; do
  >   plughost "$GELVO" call DNASequenceFilter --png $option GAT
  > done
  plughost: --png needs a value, got the option [--hex]; try 'plughost * call DNASequenceFilter --help' (glob)
  plughost: --png needs a value, got the option [--text]; try 'plughost * call DNASequenceFilter --help' (glob)
  plughost: --png needs a value, got the option [--canvas]; try 'plughost * call DNASequenceFilter --help' (glob)
  plughost: --png needs a value, got the option [--png]; try 'plughost * call DNASequenceFilter --help' (glob)
  plughost: --png needs a value, got the option [--timeout]; try 'plughost * call DNASequenceFilter --help' (glob)
  plughost: --png needs a value, got the option [--help]; try 'plughost * call DNASequenceFilter --help' (glob)
  plughost: --png needs a value, got the option [-h]; try 'plughost * call DNASequenceFilter --help' (glob)
  [2]
  $ plughost "$GELVO" call DNASequenceFilter --canvas
  plughost: --canvas needs a value; try 'plughost * call DNASequenceFilter --help' (glob)
  [2]
  $ plughost "$GELVO" call DNASequenceFilter --png "" ACGT
  plughost: --png needs a file name, got an empty one; try 'plughost * call DNASequenceFilter --help' (glob)
  [2]

--canvas sides are decimal, 1 to 16384, and never wrap.

  $ for size in 0x10 16385x1 10x x10 -5x5 +5x5 5/x5 5:x5 10X10 4294967306x1 99999999999999999999x1 10x10x10; do
  >   plughost "$GELVO" call DNASequenceFilter --canvas $size GAT
  > done
  plughost: --canvas wants WIDTHxHEIGHT, each side 1 to 16384 pixels, e.g. 200x120, got [0x10]; try 'plughost * call DNASequenceFilter --help' (glob)
  plughost: --canvas wants WIDTHxHEIGHT, each side 1 to 16384 pixels, e.g. 200x120, got [16385x1]; try 'plughost * call DNASequenceFilter --help' (glob)
  plughost: --canvas wants WIDTHxHEIGHT, each side 1 to 16384 pixels, e.g. 200x120, got [10x]; try 'plughost * call DNASequenceFilter --help' (glob)
  plughost: --canvas wants WIDTHxHEIGHT, each side 1 to 16384 pixels, e.g. 200x120, got [x10]; try 'plughost * call DNASequenceFilter --help' (glob)
  plughost: --canvas wants WIDTHxHEIGHT, each side 1 to 16384 pixels, e.g. 200x120, got [-5x5]; try 'plughost * call DNASequenceFilter --help' (glob)
  plughost: --canvas wants WIDTHxHEIGHT, each side 1 to 16384 pixels, e.g. 200x120, got [+5x5]; try 'plughost * call DNASequenceFilter --help' (glob)
  plughost: --canvas wants WIDTHxHEIGHT, each side 1 to 16384 pixels, e.g. 200x120, got [5/x5]; try 'plughost * call DNASequenceFilter --help' (glob)
  plughost: --canvas wants WIDTHxHEIGHT, each side 1 to 16384 pixels, e.g. 200x120, got [5:x5]; try 'plughost * call DNASequenceFilter --help' (glob)
  plughost: --canvas wants WIDTHxHEIGHT, each side 1 to 16384 pixels, e.g. 200x120, got [10X10]; try 'plughost * call DNASequenceFilter --help' (glob)
  plughost: --canvas wants WIDTHxHEIGHT, each side 1 to 16384 pixels, e.g. 200x120, got [4294967306x1]; try 'plughost * call DNASequenceFilter --help' (glob)
  plughost: --canvas wants WIDTHxHEIGHT, each side 1 to 16384 pixels, e.g. 200x120, got [99999999999999999999x1]; try 'plughost * call DNASequenceFilter --help' (glob)
  plughost: --canvas wants WIDTHxHEIGHT, each side 1 to 16384 pixels, e.g. 200x120, got [10x10x10]; try 'plughost * call DNASequenceFilter --help' (glob)
  [2]

Options that do not fit the method are refused, not ignored.

  $ plughost "$GELVO" call GelvoMatching --hex hex:01 hex:01 1 1
  plughost: --hex shapes a String result; GelvoMatching returns Integer; try 'plughost * call GelvoMatching --help' (glob)
  [2]
  $ plughost "$GELVO" call DNAGetSequenceInfo --text ACGT
  plughost: --text shapes a String result; DNAGetSequenceInfo returns nothing; try 'plughost * call DNAGetSequenceInfo --help' (glob)
  [2]
  $ plughost "$GELVO" call DNASequenceFilter --canvas 10x10 ACGT
  plughost: --canvas: DNASequenceFilter takes no Graphics object; try 'plughost * call DNASequenceFilter --help' (glob)
  [2]
