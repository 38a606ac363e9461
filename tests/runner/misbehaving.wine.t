How a plug-in ends the Windows runner's child: a crash, abort, exit or
ExitProcess with any status (3 was once the status of a child whose load
came back), a crash with the crash filter removed, an escaping exception
(which the plug-in's own C++ runtime reports on standard error before it
aborts: said in the one line).

  $ plughost "$MISBEHAVING_PLUGIN" call CrashNow
  plughost: the plug-in [*misbehaving*] crashed in CrashNow: exception 0xC0000005 at 0x* (glob)
  [2]
  $ plughost "$MISBEHAVING_PLUGIN" call AbortNow
  plughost: the plug-in [*misbehaving*] aborted in AbortNow: abort() was called (glob)
  [2]
  $ for status in 0 3 2; do plughost "$MISBEHAVING_PLUGIN" call ExitWith $status; done
  plughost: the plug-in [*misbehaving*] ended with status 0 in ExitWith, before the runner finished (ExitProcess, exit, or the system ending it) (glob)
  plughost: the plug-in [*misbehaving*] ended with status 3 in ExitWith, before the runner finished (ExitProcess, exit, or the system ending it) (glob)
  plughost: the plug-in [*misbehaving*] ended with status 2 in ExitWith, before the runner finished (ExitProcess, exit, or the system ending it) (glob)
  [2]
  $ plughost "$MISBEHAVING_PLUGIN" call ExitProcessWith 0
  plughost: the plug-in [*misbehaving*] ended with status 0 in ExitProcessWith, before the runner finished (ExitProcess, exit, or the system ending it) (glob)
  [2]

A status from 0xC0000000 (-1073741824 as a 32-bit Integer) up is an
exception's code, an error status: the child crashed, with no report of
its own; one below it is a status.

  $ for status in -1073741825 -1073741824; do plughost "$MISBEHAVING_PLUGIN" call ExitProcessWith $status; done
  plughost: the plug-in [*misbehaving*] ended with status 3221225471 in ExitProcessWith, before the runner finished (ExitProcess, exit, or the system ending it) (glob)
  plughost: the plug-in [*misbehaving*] crashed in ExitProcessWith: exception 0xC0000000, with no report (something took the runner's crash filter away) (glob)
  [2]
  $ plughost "$MISBEHAVING_PLUGIN" call CrashUnfiltered
  plughost: the plug-in [*misbehaving*] crashed in CrashUnfiltered: exception 0xC0000005 at 0x* (glob)
  [2]
  $ plughost "$MISBEHAVING_PLUGIN" call ThrowNow
  plughost: the plug-in [*misbehaving*] aborted in ThrowNow: abort() was called; it wrote on standard error [terminate called after throwing an instance of 'std::runtime_error' what(): boom] (glob)
  [2]
  $ plughost "$MISBEHAVING_PLUGIN" call ThrowInteger
  plughost: the plug-in [*misbehaving*] aborted in ThrowInteger: abort() was called* (glob)
  [2]

In the entry, while being loaded and while being unloaded (a fault in a
DLL's detach, which the system's loader catches itself, is seen before it;
what the method printed stays printed).

  $ plughost "$MISBEHAVING_ENTRY_ABORT" list
  plughost: the plug-in [*misbehaving*] aborted in its entry REALPluginMain, for list: abort() was called (glob)
  [2]
  $ plughost "$MISBEHAVING_ENTRY_EXIT" call CrashNow
  plughost: the plug-in [*misbehaving*] ended with status 0 in its entry REALPluginMain, for call CrashNow, before the runner finished (ExitProcess, exit, or the system ending it) (glob)
  [2]
  $ plughost "$MISBEHAVING_LOAD_ABORT" list
  plughost: the library [*misbehaving*] aborted while being loaded, in the loader, for list: abort() was called (glob)
  [2]
  $ plughost "$MISBEHAVING_UNLOAD_CRASH" call Echo abc
  abc
  plughost: the plug-in [*misbehaving*] crashed while being unloaded, after call Echo: exception 0xC0000005 at 0x* (glob)
  [2]

The method the bench times crashes, with the crash filter taken away:
said in one line, without the system's debugger.

  $ plughost "$MISBEHAVING_TIMED_CRASH" bench --sizes 1
  plughost: the plug-in [*misbehaving*] crashed while being timed: exception 0xC0000005 at 0x* (glob)
  [2]
