The library the runner is given: a file that is no plug-in is named with
what it is (and what this runner loads, in libraries.native.t and
libraries.wine.t).

  $ plughost no-such-plugin.dll list
  plughost: unable to open shared library [no-such-plugin.dll] (no such file, or it cannot be read)
  [2]

A bare name is the file in the current folder, not one on a search path.

  $ (cd "$(dirname "$GELVO")" && plughost "$(basename "$GELVO")" call Gelvo_toReverse GATC)
  CTAG

Plug-ins with an author's faults: a declaration the runner cannot read is
listed and marked, and a call to it says why.

  $ plughost "$ODD" list
  Seven() As Integer
  Broken(inText As) As Integer    [cannot be called here: the runner cannot read its declaration]
  $ plughost "$ODD" call Broken x
  plughost: Broken cannot be called here: the runner cannot read its declaration: Broken(inText As) As Integer
  [2]
  $ plughost "$ODD" call Seven
  7

A ByRef String takes no word, so it cannot be given: marked, and refused.

  $ plughost "$BYREF_STRING" list
  Seven() As Integer
  Broken(inText As) As Integer    [cannot be called here: the runner cannot read its declaration]
  Take(inText As String, ByRef outText As String) As Integer    [cannot be called here: parameter outText As ByRef String cannot be given on the command line]
  $ plughost "$BYREF_STRING" call Take hello
  plughost: Take cannot be called here: parameter outText As ByRef String cannot be given on the command line: Take(inText As String, ByRef outText As String) As Integer
  [2]
