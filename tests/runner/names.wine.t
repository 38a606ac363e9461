--png writes the file of that very name.

  $ plughost "$VYR" call VyrInvertRect --canvas 8x8 --png Ω.png 1 1 4 4
  $ test -s Ω.png && test ! -e O.png

A plug-in named like a system DLL is that file or refused, saying why.

  $ for system in version ws2_32 kernel32 msvcrt user32 ntdll winmm; do
  >   mkdir $system && cp "$GELVO" $system/$system.dll
  >   plughost "$PWD/$system/$system.dll" call Gelvo_toReverse GATC
  > done

The names Windows keeps for devices are refused as files, in any folder and
with any extension; NUL reads as empty.

  $ for given in COM1 aux sub/con.txt LPT9.bin; do plughost "$GELVO" call Gelvo_toReverse file:$given; done
  $ plughost COM2.dll list
  $ plughost prn info
  $ plughost "$VYR" call VyrInvertRect --canvas 8x8 --png AUX.png 1 1 4 4
  $ plughost "$GELVO" call Gelvo_toReverse file:NUL
