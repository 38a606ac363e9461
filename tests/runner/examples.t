The Markdown example runner (tests/transcript/examples.sh) on documents
made here: what it runs, what it skips, and how it says an example is
wrong.

  $ examples() { sh "$SOURCE/tests/transcript/examples.sh" "$@"; }
  $ cat >doc.md <<'DOC'
  > Text, then a block that is no example:
  > ```sh
  > $ false
  > ```
  > ```console
  > $ printf 'one\ntwo\n'
  > one
  > two
  > $ echo right
  > wrong
  > $ exit 77
  > ```
  > ```console wine
  > $ echo only under Wine
  > only under Wine
  > ```
  > DOC
  $ examples doc.md
  doc.md:9: echo right
      1c1
      < wrong
      ---
      > right
  3 examples run, 1 skipped, 1 failed
  [1]
  $ examples --native doc.md
  doc.md:9: echo right
      1c1
      < wrong
      ---
      > right
  2 examples run, 2 skipped, 1 failed
  [1]

At a Windows prompt (here a stand-in for Wine that runs the batch file's
line with sh): a "%" is refused, and with --prompt-only a shell line is
not in the form a reader types.

  $ cat >wine.sh <<'WINE'
  > batch=$(printf '%s' "$3" | sed 's|^Z:||; s|\\|/|g')
  > sed -n 's/^@//p' "$batch" | tr -d '\r' | sh
  > WINE
  $ cat >prompt.md <<'DOC'
  > ```console
  > > echo typed
  > typed
  > > echo 100%
  > 100%
  > $ echo shell
  > shell
  > ```
  > DOC
  $ examples --prompt "sh $PWD/wine.sh" prompt.md
  prompt.md:4: echo 100%: a % reads differently in a batch file
  2 examples run, 0 skipped, 1 failed
  [1]
  $ examples --prompt "sh $PWD/wine.sh" --prompt-only prompt.md
  prompt.md:4: echo 100%: a % reads differently in a batch file
  prompt.md:6: $ echo shell: not in the form typed at a Windows prompt
  1 examples run, 0 skipped, 2 failed
  [1]
  $ examples prompt.md
  prompt.md:2: echo typed: a Windows prompt line, and no --prompt given
  prompt.md:4: echo 100%: a Windows prompt line, and no --prompt given
  1 examples run, 0 skipped, 2 failed
  [1]

A BASIC example's calls are shown by the console block after it.

  $ cat >basic.md <<'DOC'
  > ```basic
  > s = DNASequenceFilter(t) ' filtered
  > ```
  > ```console
  > $ ./plughost dist/win32/GelvoPlugIn_001.dll call Gelvo_toReverse GATC
  > CTAG
  > ```
  > DOC
  $ eval "runner=($RUNNER)"
  $ examples --plughost "${runner[*]}" "$GELVO" -- basic.md
  basic.md: BASIC example 1 calls DNASequenceFilter, which the console block after it does not call
  1 examples run, 0 skipped, 1 failed
  [1]

A command line it cannot take is one line, status 2.

  $ examples --frob doc.md
  examples.sh: unknown option [--frob]; see the first lines of * (glob)
  [2]
  $ examples
  examples.sh: no document given; see the first lines of * (glob)
  [2]
