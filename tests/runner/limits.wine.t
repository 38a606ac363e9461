In mode reused, inputs under 1 KiB are not timed: a small call faults no
page in, so it would time mode warm again.

  $ plughost "$GELVO" bench --sizes 256,1K --modes reused --methods Gelvo_toReverse --min-time 0 --tsv | grep ^row | cut -f 2-5
  Gelvo_toReverse\tacgt\t1024\treused (esc)
  Gelvo_toReverse\tiupac\t1024\treused (esc)
  Gelvo_toReverse\tn-rich\t1024\treused (esc)
