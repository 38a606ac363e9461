./plughost refuses a command line longer than Windows takes, which Wine
would otherwise drop without a word, counted as Windows counts it: in
UTF-16 units (an emoji is two, a euro sign one), with the quoting of
quotes, of backslashes before them and of words with spaces. The words are
made here, tens of thousands of characters each.

  $ long() { awk -v t="$1" -v n="$2" 'BEGIN { for (i = 0; i < n; i++) printf "%s", t }'; }
  $ repo_plughost() { sh "$SOURCE/tests/transcript/one_line.sh" plughost "$SOURCE/plughost" "$GELVO" call DNASequenceFilter "$@"; }
  $ repo_plughost "$(long A 32700)"
  plughost: the command line is * UTF-16 units long with its quoting, over the 32766 that Windows takes; pass long text as file:PATH or on standard input as - (glob)
  [2]
  $ repo_plughost "$(long '"' 17000)"
  plughost: the command line is * UTF-16 units long with its quoting, over the 32766 that Windows takes; pass long text as file:PATH or on standard input as - (glob)
  [2]
  $ repo_plughost "A C$(long '\' 16400)"
  plughost: the command line is * UTF-16 units long with its quoting, over the 32766 that Windows takes; pass long text as file:PATH or on standard input as - (glob)
  [2]
  $ repo_plughost "$(long 😀 16370)"
  plughost: the command line is * UTF-16 units long with its quoting, over the 32766 that Windows takes; pass long text as file:PATH or on standard input as - (glob)
  [2]
  $ repo_plughost "$(long € 30000)"
  
  $ repo_plughost "$(long C 32000)" | grep -o '^C*' | wc -c
  32001

A Windows program may part the words of the command line it starts
./plughost with by tabs: the child runner gets the same words.

  $ target-run "$TAB_LAUNCHER" "$PLUGHOST_FILE" "$GELVO" call Gelvo_toReverse GATC
  CTAG
