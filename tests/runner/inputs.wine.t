The 32-bit runner reads /dev/zero itself, and stops at the limit.

  $ plughost "$GELVO" call Gelvo_toReverse file:/dev/zero
  plughost: argument inSeqNums: file:[/dev/zero] holds more than the 64 MiB that file: and - read; try 'plughost * call Gelvo_toReverse --help' (glob)
  [2]

Text from the command line reaches the plug-in as the system passes it on:
re-encoded to the Windows code page under Wine.

  $ plughost "$GELVO" call Gelvo_toReverse --hex "é€A"
  hex: 41 80 E9
