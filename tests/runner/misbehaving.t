Plug-ins that end the runner's child in every way a plug-in can: each end
is one line that names the library, where it was and how it ended (the
ends whose words differ by system are in misbehaving.native.t and
misbehaving.wine.t).

A method, an entry, a load or an unload that never returns ends at the time
limit.

  $ plughost "$MISBEHAVING_PLUGIN" call HangNow --timeout 1
  plughost: the plug-in [*misbehaving*] did not finish in HangNow within the time limit of 1 s (--timeout SECONDS sets it; 0 for none) (glob)
  [2]
  $ plughost "$MISBEHAVING_ENTRY_HANG" bench --timeout 1 --sizes 1
  plughost: the plug-in [*misbehaving*] did not finish in its entry REALPluginMain, for bench within the time limit of 1 s (--timeout SECONDS sets it; 0 for none) (glob)
  [2]
  $ plughost "$MISBEHAVING_LOAD_HANG" list --timeout 1
  plughost: the library [*misbehaving*] did not finish while being loaded, in the loader, for list within the time limit of 1 s (--timeout SECONDS sets it; 0 for none) (glob)
  [2]
  $ plughost "$MISBEHAVING_UNLOAD_HANG" list --timeout 1 >listed
  plughost: the plug-in [*misbehaving*] did not finish while being unloaded, after list within the time limit of 1 s (--timeout SECONDS sets it; 0 for none) (glob)
  [2]
  $ head -n 1 listed
  CrashNow() As Integer

The host's callbacks never throw into the plug-in: a string too long to
build is null; a plug-in that registers methods again from inside a method
finds the ones it registered where they were.

  $ plughost "$MISBEHAVING_PLUGIN" call HugeString x
  (null)
  $ plughost "$MISBEHAVING_PLUGIN" call Echo abc
  abc

What a plug-in writes on standard error: passed on unchanged when the
runner finishes; when the plug-in ends the child, said in the one line
instead, each run of blanks and line ends one space, shortened.

  $ eval "$RUNNER \"\$MISBEHAVING_PLUGIN\" call Say 'hello  there'" 2>said; echo "[$?]"; cat said
  hello  there
  [0]
  hello  there
  $ plughost "$MISBEHAVING_PLUGIN" call SayThenCrash
  plughost: the plug-in [*misbehaving*] crashed in SayThenCrash: * at 0x*; it wrote on standard error [opening the sequence at position 12] (glob)
  [2]
  $ plughost "$MISBEHAVING_PLUGIN" call SayMuchThenAbort 1000
  plughost: the plug-in [*misbehaving*] aborted in SayMuchThenAbort: *; it wrote on standard error [abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijk mnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvw yzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghi klmnopqr...] (1000 bytes) (glob)
  [2]
  $ plughost "$MISBEHAVING_PLUGIN" call SayMuchThenAbort 0
  plughost: the plug-in [*misbehaving*] aborted in SayMuchThenAbort: * (glob)
  [2]

Up to 1 MiB of what the child writes on standard error is held and folded
into the line; beyond that it is passed on as it comes (the line then says
nothing of it), so that a plug-in that writes much is not held back.

  $ for bytes in 1048576 1048577; do
  >   eval "$RUNNER \"\$MISBEHAVING_PLUGIN\" call SayMuchThenAbort $bytes" 2>wrote; echo "[$?]"
  >   tail -n 1 wrote | grep -o ' aborted in SayMuchThenAbort\|(1048576 bytes)$'; head -c 9 wrote; echo
  > done
  [2]
   aborted in SayMuchThenAbort
  (1048576 bytes)
  plughost:
  [2]
   aborted in SayMuchThenAbort
  abcdefghi
