The mutation campaign: --help begins with its usage line and does nothing
else; a bad argument is one line, status 2, before anything is built.

  $ tool tools/mutation-campaign --help | head -n 1
  usage: tools/mutation-campaign [OPTION...] [PATH...]
  $ tool tools/mutation-campaign --frob
  mutation-campaign: unrecognized arguments: --frob; see --help
  [2]
  $ tool tools/mutation-campaign --jobs 17
  mutation-campaign: --jobs wants 1 to 16, got 17
  [2]
  $ tool tools/mutation-campaign --sample 0
  mutation-campaign: --sample wants 1 to 100000, got 0
  [2]
  $ tool tools/mutation-campaign --rules no-such-rule
  mutation-campaign: unknown rule(s) no-such-rule; see --help
  [2]
  $ tool tools/mutation-campaign --list no/such/file.cpp
  mutation-campaign: no such source file or folder in the tree: [no/such/file.cpp]
  [2]
  $ tool tools/mutation-campaign --cpus 0-
  mutation-campaign: --cpus wants a list such as 0-11 or 0,2,4, got [0-]
  [2]
