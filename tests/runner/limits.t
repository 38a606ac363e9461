The runner's documented limits at their edges and one past them, and the
forms a result prints in.

Every hex digit, in either case, reads as its value in a hex: argument; the
bytes beside the digits in ASCII are no digits.

  $ plughost "$GELVO" call Gelvo_toReverse hex:0123456789abcdefABCDEF
  hex: EF CD AB EF CD AB 89 67 45 23 01
  $ for d in / @ G '`' g; do plughost "$GELVO" call Gelvo_toReverse "hex:0$d"; done
  plughost: argument inSeqNums: hex:[0/] is not a hex string; try 'plughost * call Gelvo_toReverse --help' (glob)
  plughost: argument inSeqNums: hex:[0@] is not a hex string; try 'plughost * call Gelvo_toReverse --help' (glob)
  plughost: argument inSeqNums: hex:[0G] is not a hex string; try 'plughost * call Gelvo_toReverse --help' (glob)
  plughost: argument inSeqNums: hex:[0`] is not a hex string; try 'plughost * call Gelvo_toReverse --help' (glob)
  plughost: argument inSeqNums: hex:[0g] is not a hex string; try 'plughost * call Gelvo_toReverse --help' (glob)
  [2]

A canvas side is 1 to 16384 pixels: the largest passes the size check (and
is then refused only because this method takes no Graphics object).

  $ plughost "$GELVO" call DNASequenceFilter --canvas 16384x16384 GAT
  plughost: --canvas: DNASequenceFilter takes no Graphics object; try 'plughost * call DNASequenceFilter --help' (glob)
  [2]
  $ plughost "$GELVO" call DNASequenceFilter --canvas 1x16385 GAT
  plughost: --canvas wants WIDTHxHEIGHT, each side 1 to 16384 pixels, e.g. 200x120, got [1x16385]; try 'plughost * call DNASequenceFilter --help' (glob)
  [2]

A result prints as text when every byte is printable ASCII, space to tilde;
a control byte, DEL or a byte from 128 up makes it hex.

  $ plughost "$GELVO" call Gelvo_toReverse hex:7E20
   ~
  $ for b in 7F 1F 80 FF; do plughost "$GELVO" call Gelvo_toReverse hex:${b}41; done
  hex: 41 7F
  hex: 41 1F
  hex: 41 80
  hex: 41 FF

Inputs under 1 KiB are timed on ACGT alone, as small calls; from 1 KiB on,
on every kind the method takes.

  $ plughost "$GELVO" bench --sizes 1023,1024,256 --methods Gelvo_toReverse --modes warm --min-time 0 --tsv | grep ^row | cut -f 2-5
  Gelvo_toReverse\tacgt\t256\twarm (esc)
  Gelvo_toReverse\tacgt\t1023\twarm (esc)
  Gelvo_toReverse\tacgt\t1024\twarm (esc)
  Gelvo_toReverse\tiupac\t1024\twarm (esc)
  Gelvo_toReverse\tn-rich\t1024\twarm (esc)

A method of Integers only is timed once, when a size under 1 KiB is given,
and not at all otherwise.

  $ plughost "$GELVO" bench --sizes 1023,1K --methods Gelvo3_SeqNumToNum3Separated --modes warm --min-time 0 --tsv | grep ^row | cut -f 2-5
  Gelvo3_SeqNumToNum3Separated\tints\t0\twarm (esc)
  $ plughost "$GELVO" bench --sizes 1K,4K --methods Gelvo3_SeqNumToNum3Separated --modes warm --min-time 0 --tsv | grep -c ^row
  0
  [1]
