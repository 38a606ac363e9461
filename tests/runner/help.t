--help (or -h) prints the usage on standard output and does nothing else:
none loads the library (there is none here), except METHOD --help, which
needs its declaration.

  $ plughost --help | head -n 5
  usage: plughost LIBRARY list [--timeout SECONDS]
         plughost LIBRARY call METHOD [--hex | --text] [--canvas WIDTHxHEIGHT] [--png FILE] [--timeout SECONDS] [ARGUMENT...]
         plughost LIBRARY info
         plughost LIBRARY bench [OPTION...]
         plughost LIBRARY VERB --help, plughost LIBRARY call METHOD --help
  $ plughost -h | head -n 1
  usage: plughost LIBRARY list [--timeout SECONDS]
  $ plughost no-such-plugin.dll --help | head -n 1
  usage: plughost LIBRARY list [--timeout SECONDS]
  $ plughost no-such-plugin.dll list --help | head -n 3
  usage: plughost LIBRARY list [--timeout SECONDS]
  
  Loads LIBRARY and prints the methods it registers, one declaration a line, in the order it
  $ plughost no-such-plugin.dll info -h | head -n 3
  usage: plughost LIBRARY info
  
  Prints what the DLL at LIBRARY is, read from its file without loading it: its version, size,
  $ plughost no-such-plugin.dll call --help | grep -E '^usage|64 MiB'
  usage: plughost LIBRARY call METHOD [--hex | --text] [--canvas WIDTHxHEIGHT] [--png FILE] [--timeout SECONDS] [ARGUMENT...]
                     like one of the others or an option. file: and - read at most 64 MiB,
  $ plughost "$GELVO" call Gelvo_toReverse --help
  Gelvo_toReverse(inSeqNums As String) As String
  usage: plughost LIBRARY call Gelvo_toReverse [--hex | --text] inSeqNums
    inSeqNums  String: TEXT, hex:HEX, file:PATH, - (standard input), null: or text:TEXT
    result     String: printed as text when it is printable, otherwise as hex: and its bytes
  file: and - read at most 64 MiB; - stands for one argument at most.
  $ plughost "$GELVO" call Gelvo3_SeqStrToNumber3s -h | grep result
    result    String: base codes or codon numbers, printed as hex: and its bytes
  $ plughost "$GELVO" call DNAGetSequenceInfo --text --help
  DNAGetSequenceInfo(inText As String, ByRef outA As Integer, ByRef outC As Integer, ByRef outG As Integer, ByRef outT As Integer, ByRef outOther As Integer)
  usage: plughost LIBRARY call DNAGetSequenceInfo inText
    inText    String: TEXT, hex:HEX, file:PATH, - (standard input), null: or text:TEXT
    outA      ByRef Integer: takes no argument; prints as outA=VALUE after the call
    outC      ByRef Integer: takes no argument; prints as outC=VALUE after the call
    outG      ByRef Integer: takes no argument; prints as outG=VALUE after the call
    outT      ByRef Integer: takes no argument; prints as outT=VALUE after the call
    outOther  ByRef Integer: takes no argument; prints as outOther=VALUE after the call
    result    none
  file: and - read at most 64 MiB; - stands for one argument at most.
