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

The list of equivalent mutants (tools/mutation_equivalents.txt) marks the
mutants it names, by their line's text wherever the line stands; an entry
that names no mutant of the files tried is said, so that a changed line is
seen; a malformed list is one line, status 2, before anything is built.

  $ tool tools/mutation-campaign --list runner/sha256.cpp | grep -c ' (equivalent)$'
  4
  $ printf 'file: runner/sha256.cpp\nrule: constant-by-one\nbefore: gone\nafter: away\nwhy: none\n' >stale
  $ tool tools/mutation-campaign --equivalents stale --list runner/sha256.cpp | grep -v '^runner/'
  line 1 of the list of equivalent mutants names no mutant of runner/sha256.cpp now
  $ printf '# a comment\nfile: runner/sha256.cpp\nrule: constant-by-one\n\n' >short
  $ tool tools/mutation-campaign --equivalents short --list runner/sha256.cpp
  mutation-campaign: short:2: the entry has no before, after, why line
  [2]
  $ printf 'file: runner/sha256.cpp\nrule: constant-by-two\nbefore: a\nafter: b\nwhy: c\n' >unknown
  $ tool tools/mutation-campaign --equivalents unknown --list runner/sha256.cpp
  mutation-campaign: unknown:1: unknown rule [constant-by-two]
  [2]
  $ printf 'file: runner/sha256.cpp\nwhy: one\nwhy: two\n' >twice
  $ tool tools/mutation-campaign --equivalents twice --list runner/sha256.cpp
  mutation-campaign: twice:3: a second why line in one entry
  [2]
  $ printf 'file runner/sha256.cpp\n' >unlabelled
  $ tool tools/mutation-campaign --equivalents unlabelled --list runner/sha256.cpp
  mutation-campaign: unlabelled:1: wants one of file:, rule:, before:, after:, why: then its text
  [2]
  $ tool tools/mutation-campaign --equivalents missing --list runner/sha256.cpp
  mutation-campaign: cannot read the list of equivalent mutants [missing]: No such file or directory
  [2]
  $ printf 'file: runner/sha256.cpp\nwhy: \377\n' >latin
  $ tool tools/mutation-campaign --equivalents latin --list runner/sha256.cpp
  mutation-campaign: latin: the list of equivalent mutants is not UTF-8 text (byte 30)
  [2]
