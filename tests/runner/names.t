A path is that file, whatever characters it holds (under Windows the runner
reads its command line in UTF-16 and opens every path through the wide
calls): a library and a file: input named with letters the Windows code
page lacks are those files, not the look-alikes beside them (O.dll is a
plug-in without the method, O.txt other bases).

  $ cp "$GELVO" Ω.dll && cp "$GELVO" 😀.dll && cp "$ODD" O.dll && printf GATC >Ω.txt && printf AAAA >O.txt
  $ plughost Ω.dll call Gelvo_toReverse GATC
  $ plughost 😀.dll call Gelvo_toReverse file:Ω.txt

Integers are ASCII digits: full-width ones are refused, as on every build.

  $ plughost "$GELVO" call Gelvo_NumberToChar １２
