A file that is no plug-in is named with what it is, and what this runner
loads.

  $ plughost "$PLUGHOST_FILE" list
  plughost: unable to open shared library [*/plughost.exe] (it is a 32-bit Windows program; this runner loads 32-bit Windows DLLs) (glob)
  [2]
  $ plughost "$HERE/gatc.txt" list
  plughost: unable to open shared library [*/gatc.txt] (it is not a shared library or DLL; this runner loads 32-bit Windows DLLs) (glob)
  [2]

Wine's loader catches a fault in a library's start-up itself, and the load
fails; an entry that crashes is reported in one line.

  $ plughost "$LOAD_CRASHING" list
  plughost: unable to open shared library [*/load_crashing_plugin.dll]: No access to memory location. (glob)
  [2]
  $ plughost "$CRASHING" call Seven
  plughost: the plug-in [*/crashing_plugin.dll] crashed in its entry REALPluginMain, for call Seven: exception 0xC0000005 at 0x* (glob)
  [2]
