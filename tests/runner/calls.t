Calls on the sequence plug-in: the result as a person sees it.

  $ plughost "$GELVO" call DNASequenceFilter "GAT TACA 123"
  GATTACA
  $ plughost "$GELVO" call Gelvo3_SeqStrToAmi ATGAAATAG 0
  MetLys***
  $ plughost "$GELVO" call DNAGetSequenceInfo AaCcGgTtUuNn-x
  outA=2
  outC=2
  outG=2
  outT=4
  outOther=4
  $ plughost "$GELVO" call Gelvo3_SeqNumsToNumber3s hex:01020408
  hex: 24 39 0E 13
  $ plughost "$GELVO" call GelvoMatching hex:0102 hex:04 1 1
  -1
  $ plughost "$GELVO" call Gelvo_toReverse "file:$HERE/gatc.txt"
  CTAG
  $ plughost "$GELVO" call DNASequenceFilter null:
  

A word that looks like an option after the method's options is text; text:
passes an option's name itself.

  $ plughost "$GELVO" call Gelvo_toReverse --AC
  CA--
  $ plughost "$GELVO" call Gelvo_toReverse text:--hex
  xeh--

Integers are decimal or 0x hex, never octal; anything else is refused.

  $ plughost "$GELVO" call Gelvo_NumberToChar 010
  89
  $ plughost "$GELVO" call Gelvo_NumberToChar 08
  84
  $ plughost "$GELVO" call Gelvo_NumberToChar 0x0f
  78
  $ plughost "$GELVO" call Gelvo_NumberToChar -0x1
  63
  $ plughost "$GELVO" call Gelvo_NumberToChar +5
  82
  $ plughost "$GELVO" call Gelvo_NumberToChar 0x
  plughost: argument inNumber must be a 32-bit Integer, decimal or 0x hex, got [0x]; try 'plughost * call Gelvo_NumberToChar --help' (glob)
  [2]
  $ plughost "$GELVO" call Gelvo_NumberToChar 1e3
  plughost: argument inNumber must be a 32-bit Integer, decimal or 0x hex, got [1e3]; try 'plughost * call Gelvo_NumberToChar --help' (glob)
  [2]
  $ plughost "$GELVO" call Gelvo_NumberToChar 0b1
  plughost: argument inNumber must be a 32-bit Integer, decimal or 0x hex, got [0b1]; try 'plughost * call Gelvo_NumberToChar --help' (glob)
  [2]
  $ plughost "$GELVO" call Gelvo_NumberToChar " 1"
  plughost: argument inNumber must be a 32-bit Integer, decimal or 0x hex, got [ 1]; try 'plughost * call Gelvo_NumberToChar --help' (glob)
  [2]
  $ plughost "$GELVO" call Gelvo_NumberToChar 2147483648
  plughost: argument inNumber must be a 32-bit Integer, decimal or 0x hex, got [2147483648]; try 'plughost * call Gelvo_NumberToChar --help' (glob)
  [2]
  $ plughost "$GELVO" call Gelvo_NumberToChar -0x80000001
  plughost: argument inNumber must be a 32-bit Integer, decimal or 0x hex, got [-0x80000001]; try 'plughost * call Gelvo_NumberToChar --help' (glob)
  [2]

A String result prints as what it holds: codon numbers and base codes as
hex (codon number 63 would read as "?"), text as text, a reversal as its
input was; --hex and --text say it outright.

  $ plughost "$GELVO" call Gelvo3_SeqStrToNumber3s TTTTT
  hex: 3F 3F 3F 3F 3F
  $ plughost "$GELVO" call Gelvo3_SeqNumToNum3Separated 1 2 4
  hex: 24
  $ plughost "$GELVO" call Gelvo_toRevComplement hex:0102
  hex: 04 08
  $ plughost "$GELVO" call Gelvo_toReverse hex:0102
  hex: 02 01
  $ plughost "$GELVO" call Gelvo3_SeqStrToNumber3s --text TTTTT
  ?????
  $ plughost "$GELVO" call Gelvo3_SeqStrToAmi --hex ATG 0
  hex: 4D 65 74
  $ plughost "$GELVO" call DNASequenceFilter --hex --text GAT
  plughost: --hex and --text cannot both be given; try 'plughost * call DNASequenceFilter --help' (glob)
  [2]

file: passes the bytes exactly.

  $ plughost "$GELVO" call Gelvo_toReverse --hex "file:$HERE/utf8.txt"
  hex: 41 AC 82 E2 A9 C3
