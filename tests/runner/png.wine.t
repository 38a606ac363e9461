--png reports a file it cannot write, with the reason.

  $ plughost "$VYR" call VyrInvertRect --canvas 8x8 --png /dev/full 1 1 4 4
  plughost: --png: cannot write PNG file [/dev/full]: Disk full
  [2]
  $ plughost "$VYR" call VyrInvertRect --canvas 8x8 --png no-such-folder/out.png 1 1 4 4
  plughost: --png: cannot write PNG file [no-such-folder/out.png]: Path not found
  [2]
  $ plughost "$VYR" call VyrInvertRect --canvas 16385x8 1 1 4 4
  plughost: --canvas wants WIDTHxHEIGHT, each side 1 to 16384 pixels, e.g. 200x120, got [16385x8]; try 'plughost * call VyrInvertRect --help' (glob)
  [2]
