The bench scripts: --help prints their usage and does nothing else (no
build, no run); a bad argument is one line and where to look.

  $ tool tools/bench-methods --help | grep -c '^usage: tools/bench-methods .*--plot FILE.png'
  1
  $ tool tools/bench-kernels -h | head -n 1
  usage: tools/bench-kernels [RUNS [ROUNDS [KIB]]]
  $ tool tools/bench-methods --frob
  bench-methods: unknown option [--frob]; try 'tools/bench-methods --help'
  [2]
  $ tool tools/bench-kernels 0
  bench-kernels: RUNS wants a whole number from 1 to 1000, got [0]; try 'tools/bench-kernels --help'
  [2]
