The plughost runner drawing with the graphics plug-in: what a person sees;
the PNG files it writes are read back by graphics_runner_png_tests.

  $ plughost "$VYR" list
  class extension Graphics:
    InvertRect(inX As Integer, inY As Integer, inWidth As Integer, inHeight As Integer)
    HiliteRect(inX As Integer, inY As Integer, inWidth As Integer, inHeight As Integer)
  VyrInvertRect(G As Graphics, inX As Integer, inY As Integer, inWidth As Integer, inHeight As Integer)
  VyrHiliteRect(G As Graphics, inX As Integer, inY As Integer, inWidth As Integer, inHeight As Integer)
  VyrUpdateMenu() As Integer
  $ plughost "$VYR" call VyrInvertRect --canvas 200x120 --png "$PNG_DIR/runner_global.png" 20 10 80 40
  $ plughost "$VYR" call Graphics.InvertRect --png "$PNG_DIR/runner_extension.png" --canvas 200x120 20 10 80 40
  $ plughost "$VYR" call HiliteRect --canvas 200x120 --png "$PNG_DIR/runner_bare_name.png" 20 10 80 40

A canvas side is 1 to 16384 pixels: the largest draws.

  $ plughost "$VYR" call VyrInvertRect --canvas 16384x1 0 0 1 1
  $ plughost "$VYR" call VyrInvertRect --canvas 1x16384 0 0 1 1

No window of its own is active in the runner's process; negative numbers
are arguments, not options.

  $ plughost "$VYR" call VyrUpdateMenu
  -1
  $ plughost "$VYR" call VyrInvertRect --canvas 10x10 -5 -5 -3 -3

Mistakes: one line each.

  $ plughost "$VYR" call VyrInvertRect 20 10 80 40
  plughost: VyrInvertRect takes a Graphics object (G): give --canvas WIDTHxHEIGHT; try 'plughost * call VyrInvertRect --help' (glob)
  [2]
  $ plughost "$VYR" call Graphics.InvertRect 20 10 80 40
  plughost: Graphics.InvertRect takes a Graphics object: give --canvas WIDTHxHEIGHT; try 'plughost * call Graphics.InvertRect --help' (glob)
  [2]
  $ plughost "$VYR" call VyrInvertRect --png never.png 20 10 80 40
  plughost: --png needs a --canvas to write; try 'plughost * call VyrInvertRect --help' (glob)
  [2]
  $ plughost "$VYR" call VyrInvertRect --canvas 200 20 10 80 40
  plughost: --canvas wants WIDTHxHEIGHT, each side 1 to 16384 pixels, e.g. 200x120, got [200]; try 'plughost * call VyrInvertRect --help' (glob)
  [2]
  $ plughost "$VYR" call VyrInvertRect --canvas 0x5 20 10 80 40
  plughost: --canvas wants WIDTHxHEIGHT, each side 1 to 16384 pixels, e.g. 200x120, got [0x5]; try 'plughost * call VyrInvertRect --help' (glob)
  [2]
  $ plughost "$VYR" call Graphics.Nope --canvas 10x10
  plughost: no method [Graphics.Nope] in this plug-in; try 'plughost * list' (glob)
  [2]
  $ plughost "$VYR" call InvertRect --canvas 10x10 1 2 3
  plughost: InvertRect takes 4 argument(s), got 3; try 'plughost * call InvertRect --help' (glob)
  [2]
