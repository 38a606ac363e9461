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
listed and marked, and a call to it, by the name its text begins with (up
to a parenthesis, a space or its end), says why; a name it only begins with
is no method. An extension method is called as CLASS.METHOD or by its bare
name, and one of a class the runner cannot make (here Widget) is refused
as such.

  $ plughost "$ODD" list
  class extension Widget:
    Spin() As Integer
    Twist(inText As) As Integer    [cannot be called here: the runner cannot read its declaration]
  Seven() As Integer
  Broken(inText As) As Integer    [cannot be called here: the runner cannot read its declaration]
  Spaced (inText As String) As Integer    [cannot be called here: the runner cannot read its declaration]
  Bare    [cannot be called here: the runner cannot read its declaration]
  $ plughost "$ODD" call Broken x
  plughost: Broken cannot be called here: the runner cannot read its declaration: Broken(inText As) As Integer
  [2]
  $ for name in Spaced Bare Widget.Twist Twist; do plughost "$ODD" call $name; done
  plughost: Spaced cannot be called here: the runner cannot read its declaration: Spaced (inText As String) As Integer
  plughost: Bare cannot be called here: the runner cannot read its declaration: Bare
  plughost: Widget.Twist cannot be called here: the runner cannot read its declaration: Twist(inText As) As Integer
  plughost: Twist cannot be called here: the runner cannot read its declaration: Twist(inText As) As Integer
  [2]
  $ for name in Sev Bar Widget.Broken Other.Twist; do plughost "$ODD" call $name; done
  plughost: no method [Sev] in this plug-in; try 'plughost * list' (glob)
  plughost: no method [Bar] in this plug-in; try 'plughost * list' (glob)
  plughost: no method [Widget.Broken] in this plug-in; try 'plughost * list' (glob)
  plughost: no method [Other.Twist] in this plug-in; try 'plughost * list' (glob)
  [2]
  $ for name in Widget.Spin Spin; do plughost "$ODD" call $name; done
  plughost: Widget.Spin: no Widget object can be made here; try 'plughost * call Widget.Spin --help' (glob)
  plughost: Spin: no Widget object can be made here; try 'plughost * call Spin --help' (glob)
  [2]
  $ plughost "$ODD" call Seven
  7

METHOD --help of a method the runner cannot call gives its declaration and
why, and nothing more.

  $ plughost "$ODD" call Widget.Twist --help
  Twist(inText As) As Integer
  cannot be called here: the runner cannot read its declaration
  $ plughost "$BYREF_STRING" call Take --help
  Take(inText As String, ByRef outText As String) As Integer
  cannot be called here: parameter outText As ByRef String cannot be given on the command line

A ByRef String takes no word, so it cannot be given: marked, and refused.

  $ plughost "$BYREF_STRING" list | grep -v '^ \|^class\|^Spaced\|^Bare'
  Seven() As Integer
  Broken(inText As) As Integer    [cannot be called here: the runner cannot read its declaration]
  Take(inText As String, ByRef outText As String) As Integer    [cannot be called here: parameter outText As ByRef String cannot be given on the command line]
  $ plughost "$BYREF_STRING" call Take hello
  plughost: Take cannot be called here: parameter outText As ByRef String cannot be given on the command line: Take(inText As String, ByRef outText As String) As Integer
  [2]
