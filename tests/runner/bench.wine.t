Mode reused serves the DLL's own blocks from the runner's pool, through the
DLL's imports.

  $ plughost "$GELVO" bench --sizes 1K --modes reused --methods Gelvo3_SeqStrToAmi --min-time 0 --tsv >reused
  $ grep -v '^target' reused | cut -f 1-5 | tr '\t' ' '
  row Gelvo3_SeqStrToAmi acgt 1024 reused
  row Gelvo3_SeqStrToAmi lower 1024 reused
  row Gelvo3_SeqStrToAmi iupac 1024 reused
  row Gelvo3_SeqStrToAmi n-rich 1024 reused
  $ sed -n '/^target/,$p' reused | grep -v '^target'
  [1]

The documented largest input, within the 4 GiB a large-address-aware runner
has under 64-bit Wine: the whole result, not the fallback.

  $ plughost "$GELVO" bench --sizes 256M --kinds acgt --modes warm --methods Gelvo_toReverse --min-time 0 --tsv >largest
  $ grep -v '^target' largest | cut -f 1-5,11 | tr '\t' ' '
  row Gelvo_toReverse acgt 268435456 warm 268435456

The bench's own host in mode reused: a plug-in that shrinks a pooled block
with realloc before it frees it gets the pool's block back whole (its
records, wiped once registered, are the bench's own copies: bench.t).

  $ plughost "$MISBEHAVING_RESIZES" bench --modes reused --sizes 1K,64K --kinds acgt --min-time 0.02 --tsv --methods DNASequenceFilter >resized
  $ grep -v '^target' resized | cut -f 1-5 | tr '\t' ' '
  row DNASequenceFilter acgt 1024 reused
  row DNASequenceFilter acgt 65536 reused

On a terminal the run shows what it is timing on standard error: the child
runner, which times the plug-in, writes it on the parent's terminal.

  $ script -qec "$RUNNER '$GELVO' bench --sizes 16 --methods Gelvo_toReverse --min-time 0" /dev/null | tr '\r' '\n' | grep -c 'bench: 16 B warm, Gelvo_toReverse, round [0-9]*, rows 0/2'
  1
