How a plug-in ends the native runner's child: a crash, abort, exit with any
status (3 was once the status of a child whose load came back), a crash
with the crash handler removed, an escaping exception, any signal.

  $ plughost "$MISBEHAVING_PLUGIN" call CrashNow
  plughost: the plug-in [*misbehaving*] crashed in CrashNow: signal 0x000000000000000B at 0x* (glob)
  [2]
  $ plughost "$MISBEHAVING_PLUGIN" call AbortNow
  plughost: the plug-in [*misbehaving*] aborted in AbortNow: signal 6 (Aborted) (glob)
  [2]
  $ for status in 0 3 2; do plughost "$MISBEHAVING_PLUGIN" call ExitWith $status; done
  plughost: the plug-in [*misbehaving*] exited with status 0 in ExitWith, before the runner finished (glob)
  plughost: the plug-in [*misbehaving*] exited with status 3 in ExitWith, before the runner finished (glob)
  plughost: the plug-in [*misbehaving*] exited with status 2 in ExitWith, before the runner finished (glob)
  [2]
  $ plughost "$MISBEHAVING_PLUGIN" call CrashUnfiltered
  plughost: the plug-in [*misbehaving*] was ended by a signal in CrashUnfiltered: signal 11 (Segmentation fault) (glob)
  [2]
  $ plughost "$MISBEHAVING_PLUGIN" call ThrowNow
  plughost: the plug-in [*misbehaving*] let a C++ exception escape in ThrowNow: boom (glob)
  [2]
  $ plughost "$MISBEHAVING_PLUGIN" call ThrowInteger
  plughost: the plug-in [*misbehaving*] let a C++ exception escape in ThrowInteger: an exception that is no std::exception (glob)
  [2]
  $ for signal in 15 14 10 9; do plughost "$MISBEHAVING_PLUGIN" call RaiseSignal $signal; done
  plughost: the plug-in [*misbehaving*] was ended by a signal in RaiseSignal: signal 15 (Terminated) (glob)
  plughost: the plug-in [*misbehaving*] was ended by a signal in RaiseSignal: signal 14 (Alarm clock) (glob)
  plughost: the plug-in [*misbehaving*] was ended by a signal in RaiseSignal: signal 10 (User defined signal 1) (glob)
  plughost: the plug-in [*misbehaving*] was ended by a signal in RaiseSignal: signal 9 (Killed) (glob)
  [2]

In the entry, while being loaded and while being unloaded (what a method
printed stays printed, and the fault is not the method's):

  $ plughost "$MISBEHAVING_ENTRY_ABORT" list
  plughost: the plug-in [*misbehaving*] aborted in its entry REALPluginMain, for list: signal 6 (Aborted) (glob)
  [2]
  $ plughost "$MISBEHAVING_ENTRY_EXIT" call CrashNow
  plughost: the plug-in [*misbehaving*] exited with status 0 in its entry REALPluginMain, for call CrashNow, before the runner finished (glob)
  [2]
  $ plughost "$MISBEHAVING_LOAD_ABORT" list
  plughost: the library [*misbehaving*] aborted while being loaded, in the loader, for list: signal 6 (Aborted) (glob)
  [2]
  $ plughost "$MISBEHAVING_UNLOAD_CRASH" call Echo abc
  abc
  plughost: the plug-in [*misbehaving*] crashed while being unloaded, after call Echo: signal 0x000000000000000B at 0x* (glob)
  [2]

The method the bench times crashes, with the crash handler taken away:

  $ plughost "$MISBEHAVING_TIMED_CRASH" bench --sizes 1
  plughost: the plug-in [*misbehaving*] was ended by a signal while being timed: signal 11 (Segmentation fault) (glob)
  [2]
