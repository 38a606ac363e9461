--png writes the file of that very name.

  $ plughost "$VYR" call VyrInvertRect --canvas 8x8 --png Ω.png 1 1 4 4
  $ test -s Ω.png && test ! -e O.png

A plug-in named like a system DLL is that file or refused, saying why.

  $ for system in version ws2_32 kernel32 msvcrt user32 ntdll winmm; do
  >   mkdir $system && cp "$GELVO" $system/$system.dll
  >   plughost "$PWD/$system/$system.dll" call Gelvo_toReverse GATC
  > done
  plughost: unable to open shared library [*/version/version.dll]: its file name is that of a system DLL (version.dll), which the system loads in its place; rename the file (glob)
  plughost: unable to open shared library [*/ws2_32/ws2_32.dll]: its file name is that of a system DLL (ws2_32.dll), which the system loads in its place; rename the file (glob)
  plughost: unable to open shared library [*/kernel32/kernel32.dll]: its file name is that of a system DLL (kernel32.dll), which the system loads in its place; rename the file (glob)
  plughost: unable to open shared library [*/msvcrt/msvcrt.dll]: its file name is that of a system DLL (msvcrt.dll), which the system loads in its place; rename the file (glob)
  plughost: unable to open shared library [*/user32/user32.dll]: its file name is that of a system DLL (user32.dll), which the system loads in its place; rename the file (glob)
  plughost: unable to open shared library [*/ntdll/ntdll.dll]: its file name is that of a system DLL (ntdll.dll), which the system loads in its place; rename the file (glob)
  plughost: unable to open shared library [*/winmm/winmm.dll]: its file name is that of a system DLL (winmm.dll), which the system loads in its place; rename the file (glob)
  [2]

The names Windows keeps for devices are refused as files, in any folder and
with any extension; NUL reads as empty.

  $ for given in COM1 aux sub/con.txt LPT9.bin; do plughost "$GELVO" call Gelvo_toReverse file:$given; done
  plughost: argument inSeqNums: file:[COM1] is the device COM1, a name Windows keeps for a device, not a file; try 'plughost * call Gelvo_toReverse --help' (glob)
  plughost: argument inSeqNums: file:[aux] is the device AUX, a name Windows keeps for a device, not a file; try 'plughost * call Gelvo_toReverse --help' (glob)
  plughost: argument inSeqNums: file:[sub/con.txt] is the device CON, a name Windows keeps for a device, not a file; try 'plughost * call Gelvo_toReverse --help' (glob)
  plughost: argument inSeqNums: file:[LPT9.bin] is the device LPT9, a name Windows keeps for a device, not a file; try 'plughost * call Gelvo_toReverse --help' (glob)
  [2]
  $ plughost COM2.dll list
  plughost: unable to open shared library [COM2.dll] (it is the device COM2, a name Windows keeps for a device, not a file; this runner loads 32-bit Windows DLLs)
  [2]
  $ plughost prn info
  plughost: [prn]: it is the device PRN, a name Windows keeps for a device, not a file
  [2]
  $ plughost "$VYR" call VyrInvertRect --canvas 8x8 --png AUX.png 1 1 4 4
  plughost: --png: [AUX.png] is the device AUX, a name Windows keeps for a device, not a file; try 'plughost * call VyrInvertRect --help' (glob)
  [2]
  $ plughost "$GELVO" call Gelvo_toReverse file:NUL
  
