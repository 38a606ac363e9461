A file that is no plug-in is named with what it is, and what this runner
loads.

  $ plughost "$PLUGHOST_FILE" list
  plughost: unable to open shared library [*/plughost]: * cannot dynamically load position-independent executable (it is a 64-bit Linux ELF shared object or program; this runner loads Linux shared objects) (glob)
  [2]
  $ plughost "$HERE/gatc.txt" list
  plughost: unable to open shared library [*/gatc.txt]: * file too short (it is not a shared library or DLL; this runner loads Linux shared objects) (glob)
  [2]

A library that crashes while the system loads it is named, and so is the
loader; an entry that crashes is reported in one line.

  $ plughost "$LOAD_CRASHING" list
  plughost: the library [*/load_crashing_plugin.so] crashed while being loaded, in the loader, for list: signal 0x000000000000000B at 0x* (glob)
  [2]
  $ plughost "$CRASHING" call Seven
  plughost: the plug-in [*/crashing_plugin.so] crashed in its entry REALPluginMain, for call Seven: signal 0x000000000000000B at 0x* (glob)
  [2]
