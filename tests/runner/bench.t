plughost LIBRARY bench: its usage, its option errors (one line, ending with
where to look, status 2) and what a short run prints.

--help and -h print the usage on standard output and do nothing else: not
even open the library. The defaults it lists include the sizes of 1 to
64 KiB.

  $ plughost no-such-plugin.dll bench --help >usage
  $ head -n 1 usage
  usage: plughost LIBRARY bench [--sizes LIST] [--kinds LIST] [--modes LIST] [--methods LIST]
  $ grep -E -o '\(default [0-9KM,]*1K,4K,16K,64K[0-9KM,]*\)' usage
  (default 1,16,256,1K,4K,16K,64K,1M,16M,64M)
  $ grep -E -o '^ *--tsv ' usage
    --tsv 

The run's time limit unless --timeout gives one: a minute and, for each row,
twenty times what its figures take at the least; with every default (14
String methods, 6 kinds, 3 modes, 10 sizes that add up to 85,021,969 bytes,
--min-time 0.05) 60 + 14 x 6 x 3 x 20 x (10 x 0.055 + 4.251) s.

  $ sed -n '/^ *--timeout/,/other defaults)$/p' usage
    --timeout  seconds the whole run may take, 0 for no limit (default 60 and, for each row the
              sizes, kinds, modes and methods make, 20 x (--min-time + 5 ms + 50 ns a byte);
              24258 with the other defaults)
  $ plughost no-such-plugin.dll bench --sizes 1 -h | cmp - usage

Option errors.

  $ plughost "$GELVO" bench --frob
  plughost: unknown bench option [--frob]; try 'plughost LIBRARY bench --help'
  [2]
  $ plughost "$GELVO" bench --sizes 1 --seed
  plughost: --seed needs a value; try 'plughost LIBRARY bench --help'
  [2]
  $ plughost "$GELVO" bench --sizes 1G
  plughost: --sizes wants sizes such as 256, 64K or 16M, got [1G]; try 'plughost LIBRARY bench --help'
  [2]
  $ plughost "$GELVO" bench --sizes 512M
  plughost: --sizes: 512M is out of range (1 byte to 256M); try 'plughost LIBRARY bench --help'
  [2]
  $ plughost "$GELVO" bench --sizes ,,
  plughost: --sizes needs at least one item, got [,,]; try 'plughost LIBRARY bench --help'
  [2]
  $ plughost "$GELVO" bench --sizes ""
  plughost: --sizes needs at least one item, got []; try 'plughost LIBRARY bench --help'
  [2]
  $ plughost "$GELVO" bench --kinds rna
  plughost: --kinds: no input kind [rna] (acgt,lower,iupac,n-rich,fasta,genbank); try 'plughost LIBRARY bench --help'
  [2]
  $ plughost "$GELVO" bench --modes hot
  plughost: --modes: no mode [hot] (warm,reused,fresh); try 'plughost LIBRARY bench --help'
  [2]
  $ plughost "$GELVO" bench --input-at even
  plughost: --input-at wants one of odd,page, got [even]; try 'plughost LIBRARY bench --help'
  [2]
  $ for time in nan inf -1 1e9 0x; do plughost "$GELVO" bench --min-time $time; done
  plughost: --min-time wants seconds from 0 to 10, got [nan]; try 'plughost LIBRARY bench --help'
  plughost: --min-time wants seconds from 0 to 10, got [inf]; try 'plughost LIBRARY bench --help'
  plughost: --min-time wants seconds from 0 to 10, got [-1]; try 'plughost LIBRARY bench --help'
  plughost: --min-time wants seconds from 0 to 10, got [1e9]; try 'plughost LIBRARY bench --help'
  plughost: --min-time wants seconds from 0 to 10, got [0x]; try 'plughost LIBRARY bench --help'
  [2]
  $ for seed in 12345678901234567890 4294967296 -1 1.5; do plughost "$GELVO" bench --seed $seed; done
  plughost: --seed wants a number from 0 to 4294967295, got [12345678901234567890]; try 'plughost LIBRARY bench --help'
  plughost: --seed wants a number from 0 to 4294967295, got [4294967296]; try 'plughost LIBRARY bench --help'
  plughost: --seed wants a number from 0 to 4294967295, got [-1]; try 'plughost LIBRARY bench --help'
  plughost: --seed wants a number from 0 to 4294967295, got [1.5]; try 'plughost LIBRARY bench --help'
  [2]
  $ plughost "$GELVO" bench --methods GelvoMatching
  plughost: --methods: no String method [GelvoMatching] in this plug-in; try 'plughost LIBRARY bench --help'
  [2]

Each option's values at their edges, each followed by an unknown option, so
that a value taken shows, with no run, as the refusal of the option after
it: the input placed odd or page; --min-time from 0 to 10 seconds; sizes of
1 byte to 256M, in bytes, K or M, and seeds of 0 to 4294967295, written in
ASCII digits alone (leading zeros add nothing).

  $ for at in odd page; do plughost "$GELVO" bench --input-at $at --frob; done
  plughost: unknown bench option [--frob]; try 'plughost LIBRARY bench --help'
  plughost: unknown bench option [--frob]; try 'plughost LIBRARY bench --help'
  [2]
  $ for time in 0 10 10.0 10.000001 11 '' 1x; do plughost "$GELVO" bench --min-time "$time" --frob; done
  plughost: unknown bench option [--frob]; try 'plughost LIBRARY bench --help'
  plughost: unknown bench option [--frob]; try 'plughost LIBRARY bench --help'
  plughost: unknown bench option [--frob]; try 'plughost LIBRARY bench --help'
  plughost: --min-time wants seconds from 0 to 10, got [10.000001]; try 'plughost LIBRARY bench --help'
  plughost: --min-time wants seconds from 0 to 10, got [11]; try 'plughost LIBRARY bench --help'
  plughost: --min-time wants seconds from 0 to 10, got []; try 'plughost LIBRARY bench --help'
  plughost: --min-time wants seconds from 0 to 10, got [1x]; try 'plughost LIBRARY bench --help'
  [2]
  $ for size in 1 268435456 262144K 256M 0000000001 268435457 262145K 257M 0 1000000000 99999999999999999999999M +5 -1 ' 1' 1.5 1/ 1:; do
  >   plughost "$GELVO" bench --sizes "$size" --frob
  > done
  plughost: unknown bench option [--frob]; try 'plughost LIBRARY bench --help'
  plughost: unknown bench option [--frob]; try 'plughost LIBRARY bench --help'
  plughost: unknown bench option [--frob]; try 'plughost LIBRARY bench --help'
  plughost: unknown bench option [--frob]; try 'plughost LIBRARY bench --help'
  plughost: unknown bench option [--frob]; try 'plughost LIBRARY bench --help'
  plughost: --sizes: 268435457 is out of range (1 byte to 256M); try 'plughost LIBRARY bench --help'
  plughost: --sizes: 262145K is out of range (1 byte to 256M); try 'plughost LIBRARY bench --help'
  plughost: --sizes: 257M is out of range (1 byte to 256M); try 'plughost LIBRARY bench --help'
  plughost: --sizes: 0 is out of range (1 byte to 256M); try 'plughost LIBRARY bench --help'
  plughost: --sizes: 1000000000 is out of range (1 byte to 256M); try 'plughost LIBRARY bench --help'
  plughost: --sizes: 99999999999999999999999M is out of range (1 byte to 256M); try 'plughost LIBRARY bench --help'
  plughost: --sizes wants sizes such as 256, 64K or 16M, got [+5]; try 'plughost LIBRARY bench --help'
  plughost: --sizes wants sizes such as 256, 64K or 16M, got [-1]; try 'plughost LIBRARY bench --help'
  plughost: --sizes wants sizes such as 256, 64K or 16M, got [ 1]; try 'plughost LIBRARY bench --help'
  plughost: --sizes wants sizes such as 256, 64K or 16M, got [1.5]; try 'plughost LIBRARY bench --help'
  plughost: --sizes wants sizes such as 256, 64K or 16M, got [1/]; try 'plughost LIBRARY bench --help'
  plughost: --sizes wants sizes such as 256, 64K or 16M, got [1:]; try 'plughost LIBRARY bench --help'
  [2]
  $ for seed in 0 4294967295 00000000004294967295 99999999999999999999999 1/ 1: ' 1'; do
  >   plughost "$GELVO" bench --seed "$seed" --frob
  > done
  plughost: unknown bench option [--frob]; try 'plughost LIBRARY bench --help'
  plughost: unknown bench option [--frob]; try 'plughost LIBRARY bench --help'
  plughost: unknown bench option [--frob]; try 'plughost LIBRARY bench --help'
  plughost: --seed wants a number from 0 to 4294967295, got [99999999999999999999999]; try 'plughost LIBRARY bench --help'
  plughost: --seed wants a number from 0 to 4294967295, got [1/]; try 'plughost LIBRARY bench --help'
  plughost: --seed wants a number from 0 to 4294967295, got [1:]; try 'plughost LIBRARY bench --help'
  plughost: --seed wants a number from 0 to 4294967295, got [ 1]; try 'plughost LIBRARY bench --help'
  [2]

A short run: a table, then how many targets it met.

  $ plughost "$GELVO" bench --sizes 16 --methods Gelvo_toReverse --min-time 0 >table
  $ head -n 1 table | grep -E -c '^method +kind +size +mode +time .*xfloor'
  1
  $ tail -n 1 table | grep -E -c '^[0-9]+ of [0-9]+ targets met$'
  1

A size prints in the largest unit it is a whole number of (bytes, KiB, MiB).

  $ plughost "$GELVO" bench --sizes 1023,1K,1025,1536K,2M --kinds acgt --modes warm --methods Gelvo_toReverse --min-time 0 >sized
  $ grep '^Gelvo_toReverse ' sized | awk '{ print $3, $4 }'
  1023 B
  1 KiB
  1025 B
  1536 KiB
  2 MiB

Each method is called on an input of its row's size, of what it reads (base
codes or text): the whole of it gives a result of that length (of whole
codons' names for the translation).

  $ plughost "$GELVO" bench --sizes 16,1K,4K --kinds acgt --modes warm --methods Gelvo_SeqNumsToStr,Gelvo_SeqStrToNums,Gelvo3_SeqStrToAmi --min-time 0 --tsv >lengths
  $ grep '^row' lengths | cut -f 2-4,11 | tr '\t' ' '
  Gelvo_SeqNumsToStr acgt 16 16
  Gelvo_SeqStrToNums acgt 16 16
  Gelvo3_SeqStrToAmi acgt 16 15
  Gelvo_SeqStrToNums acgt 1024 1024
  Gelvo3_SeqStrToAmi acgt 1024 1023
  Gelvo_SeqNumsToStr acgt 1024 1024
  Gelvo_SeqStrToNums acgt 4096 4096
  Gelvo3_SeqStrToAmi acgt 4096 4095
  Gelvo_SeqNumsToStr acgt 4096 4096

A laid-out record (a header, line breaks) is input for the filters, not for
the methods that read text by the letter rule: they would time their
fallback, so they have no such rows.

  $ plughost "$GELVO" bench --sizes 1K --kinds fasta --modes warm --methods DNASequenceFilter,Gelvo3_SeqStrToAmi --min-time 0 --tsv >laid_out
  $ grep -v '^target' laid_out | cut -f 1-5 | tr '\t' ' '
  row DNASequenceFilter acgt 1024 warm
  row DNASequenceFilter fasta 1024 warm
  row Gelvo3_SeqStrToAmi acgt 1024 warm
  $ sed -n '/^target/,$p' laid_out | grep -v '^target'
  [1]

Calls of a few KiB are timed many to a sample (the last column), not one at
a time against a coarse clock.

  $ plughost "$GELVO" bench --sizes 4K --kinds acgt --modes warm --methods Gelvo_toReverse --min-time 0 --tsv >batched
  $ grep -v '^target' batched | cut -f 1-5 | tr '\t' ' '
  row Gelvo_toReverse acgt 4096 warm
  $ grep -v '^target' batched | awk -F '\t' '{ print ($NF >= 2) }'
  1
  $ sed -n '2,$p' batched | grep -v '^target'
  [1]

The bench keeps copies of what a plug-in registers: one that wipes its
records once they are registered is timed all the same.

  $ plughost "$MISBEHAVING_RESIZES" bench --sizes 1K --kinds acgt --modes warm --min-time 0 --tsv --methods DNASequenceFilter | grep -v '^target' | cut -f 1-5 | tr '\t' ' '
  row DNASequenceFilter acgt 1024 warm
