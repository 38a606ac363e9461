A relative or bare library path means exactly that file, from the current
folder, in list, call, info and bench, not one the loader's search order
finds (beside the runner first, under Windows): in a folder whose
GelvoPlugIn_001.dll is the graphics DLL, with the sequence DLL of that name
beside the runner, every verb works on the graphics DLL; in a folder
without it, the bare name is refused as no such file.

  $ mkdir bin here empty
  $ cp "$PLUGHOST_FILE" bin/ && cp "$GELVO_SHIPPED" bin/GelvoPlugIn_001.dll && cp "$VYR_SHIPPED" here/GelvoPlugIn_001.dll
  $ copied="$PWD/bin/$(basename "$PLUGHOST_FILE")"
  $ copied() { checked plughost target-run "$copied" "$@"; }
  $ cd here
  $ for name in ./GelvoPlugIn_001.dll GelvoPlugIn_001.dll; do
  >   copied $name list
  >   copied $name call VyrUpdateMenu
  >   copied $name info | grep -E 'version|imports'
  >   copied $name bench --sizes 1 --modes warm
  > done
  class extension Graphics:
    InvertRect(inX As Integer, inY As Integer, inWidth As Integer, inHeight As Integer)
    HiliteRect(inX As Integer, inY As Integer, inWidth As Integer, inHeight As Integer)
  VyrInvertRect(G As Graphics, inX As Integer, inY As Integer, inWidth As Integer, inHeight As Integer)
  VyrHiliteRect(G As Graphics, inX As Integer, inY As Integer, inWidth As Integer, inHeight As Integer)
  VyrUpdateMenu() As Integer
  -1
    version  *, Graphics methods plug-in (glob)
    imports  USER32.dll: GetActiveWindow GetMenu GetParent InvertRect SendMessageA
  plughost: [./GelvoPlugIn_001.dll] registers no method that returns a String
  class extension Graphics:
    InvertRect(inX As Integer, inY As Integer, inWidth As Integer, inHeight As Integer)
    HiliteRect(inX As Integer, inY As Integer, inWidth As Integer, inHeight As Integer)
  VyrInvertRect(G As Graphics, inX As Integer, inY As Integer, inWidth As Integer, inHeight As Integer)
  VyrHiliteRect(G As Graphics, inX As Integer, inY As Integer, inWidth As Integer, inHeight As Integer)
  VyrUpdateMenu() As Integer
  -1
    version  *, Graphics methods plug-in (glob)
    imports  USER32.dll: GetActiveWindow GetMenu GetParent InvertRect SendMessageA
  plughost: [GelvoPlugIn_001.dll] registers no method that returns a String
  [2]
  $ cd ../empty
  $ for name in ./GelvoPlugIn_001.dll GelvoPlugIn_001.dll; do copied $name list; copied $name info; done
  plughost: unable to open shared library [./GelvoPlugIn_001.dll] (no such file, or it cannot be read)
  plughost: [./GelvoPlugIn_001.dll]: no such file
  plughost: unable to open shared library [GelvoPlugIn_001.dll] (no such file, or it cannot be read)
  plughost: [GelvoPlugIn_001.dll]: no such file
  [2]
