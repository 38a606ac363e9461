A path is that file, whatever characters it holds (under Windows the runner
reads its command line in UTF-16 and opens every path through the wide
calls): a library and a file: input named with letters the Windows code
page lacks are those files, not the look-alikes beside them (O.dll is a
plug-in without the method, O.txt other bases).

  $ cp "$GELVO" Ω.dll && cp "$GELVO" 😀.dll && cp "$ODD" O.dll && printf GATC >Ω.txt && printf AAAA >O.txt
  $ plughost Ω.dll call Gelvo_toReverse GATC
  CTAG
  $ plughost 😀.dll call Gelvo_toReverse file:Ω.txt
  CTAG

Integers are ASCII digits: full-width ones are refused, as on every build.

  $ plughost Ω.dll call Gelvo_NumberToChar １２
  plughost: argument inNumber must be a 32-bit Integer, decimal or 0x hex, got [\xef\xbc\x91\xef\xbc\x92]; try 'plughost \xce\xa9.dll call Gelvo_NumberToChar --help' (esc)
  [2]
