The project's scripts: --help begins with a usage line and does nothing
else; an unknown argument, a PLUGINS_JOBS that is no count of jobs or a
number out of bounds is one line, status 2, before anything runs.

  $ for script in build test tools/fuzz-campaign tools/bench-methods tools/bench-kernels tools/check-reproducible; do
  >   tool $script --help | head -n 1
  > done
  usage: ./build [--help]
  usage: ./test [--help]
  usage: tools/fuzz-campaign [SECONDS | --summary | --merge | --help]
  usage: tools/bench-methods [BENCH OPTION...] [--plot FILE.png]
  usage: tools/bench-kernels [RUNS [ROUNDS [KIB]]]
  usage: tools/check-reproducible [COMMIT [SECONDS]]
  $ tool build --bogus
  build: unknown argument [--bogus]; ./build --help gives the usage
  [2]
  $ tool build '' --bogus
  build: unknown argument []; ./build --help gives the usage
  [2]
  $ tool build --help extra
  build: --help takes nothing more; ./build --help gives the usage
  [2]
  $ tool test --bogus
  test: unknown argument [--bogus]; ./test --help gives the usage
  [2]
  $ for jobs in abc 0 -1 '' 1025; do PLUGINS_JOBS=$jobs tool build; PLUGINS_JOBS=$jobs tool test; done
  build: PLUGINS_JOBS wants a whole number of jobs from 1 to 1024, got [abc]
  test: PLUGINS_JOBS wants a whole number of jobs from 1 to 1024, got [abc]
  build: PLUGINS_JOBS wants a whole number of jobs from 1 to 1024, got [0]
  test: PLUGINS_JOBS wants a whole number of jobs from 1 to 1024, got [0]
  build: PLUGINS_JOBS wants a whole number of jobs from 1 to 1024, got [-1]
  test: PLUGINS_JOBS wants a whole number of jobs from 1 to 1024, got [-1]
  build: PLUGINS_JOBS wants a whole number of jobs from 1 to 1024, got []
  test: PLUGINS_JOBS wants a whole number of jobs from 1 to 1024, got []
  build: PLUGINS_JOBS wants a whole number of jobs from 1 to 1024, got [1025]
  test: PLUGINS_JOBS wants a whole number of jobs from 1 to 1024, got [1025]
  [2]
  $ PLUGINS_JOBS=abc tool tools/bench-kernels
  bench-kernels: PLUGINS_JOBS wants a whole number of jobs from 1 to 1024, got [abc]
  [2]
  $ PLUGINS_JOBS=abc tool tools/bench-methods
  bench-methods: PLUGINS_JOBS wants a whole number of jobs from 1 to 1024, got [abc]
  [2]
  $ PLUGINS_JOBS=abc tool tools/check-reproducible
  check-reproducible: PLUGINS_JOBS wants a whole number of jobs from 1 to 1024, got [abc]
  [2]
  $ PLUGINS_JOBS=abc tool tools/coverage
  coverage: PLUGINS_JOBS wants a whole number of jobs from 1 to 1024, got [abc]
  [2]

The bench scripts' usage says what they take; a bad argument is one line
and where to look.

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

fuzz-campaign's seconds are what libFuzzer takes (an int), and its
environment is checked as its arguments are.

  $ tool tools/fuzz-campaign 4294967296
  fuzz-campaign: SECONDS wants a whole number from 1 to 2147483647, got [4294967296]; try 'tools/fuzz-campaign --help'
  [2]
  $ tool tools/fuzz-campaign ''
  fuzz-campaign: want SECONDS, --merge, --summary or --help, got []; try 'tools/fuzz-campaign --help'
  [2]
  $ tool tools/fuzz-campaign 0
  fuzz-campaign: SECONDS wants a whole number from 1 to 2147483647, got [0]; try 'tools/fuzz-campaign --help'
  [2]
  $ tool tools/fuzz-campaign 1 2
  fuzz-campaign: takes one argument at most, got 2; try 'tools/fuzz-campaign --help'
  [2]
  $ PLUGINS_JOBS=abc tool tools/fuzz-campaign 1
  fuzz-campaign: PLUGINS_JOBS wants a whole number of jobs from 1 to 1024, got [abc]
  [2]
  $ FUZZ_CORES=x tool tools/fuzz-campaign 1
  fuzz-campaign: FUZZ_CORES wants a whole number from 1 to 1024, got [x]; try 'tools/fuzz-campaign --help'
  [2]
  $ FUZZ_MAX_LEN=0 tool tools/fuzz-campaign 1
  fuzz-campaign: FUZZ_MAX_LEN wants a whole number from 1 to 16777216, got [0]; try 'tools/fuzz-campaign --help'
  [2]

--plot draws into a FILE.png in a folder that exists, said before anything
is built or timed; the drawing program says the same on its own.

  $ tool tools/bench-methods --plot no-such-folder/bench.png
  bench-methods: --plot: no folder [no-such-folder] to draw [no-such-folder/bench.png] into; try 'tools/bench-methods --help'
  [2]
  $ tool tools/bench-methods --plot bench
  bench-methods: --plot wants a FILE.png to draw into, got [bench]; try 'tools/bench-methods --help'
  [2]
  $ tool tools/bench-methods --plot a.png --plot b.png
  bench-methods: --plot is given twice; try 'tools/bench-methods --help'
  [2]
  $ checked bench_plot /usr/bin/python3 "$SOURCE/tools/bench_plot.py" no-such-folder/bench.png dll.tsv native.tsv
  bench_plot: no folder [no-such-folder] to draw [no-such-folder/bench.png] into; try 'tools/bench-methods --help'
  [2]
  $ checked bench_plot /usr/bin/python3 "$SOURCE/tools/bench_plot.py" bench dll.tsv native.tsv
  bench_plot: wants a FILE.png to draw into, got [bench]; try 'tools/bench-methods --help'
  [2]
  $ printf 'row\tX\tacgt\tmany\twarm\t1\t1\t1\t1\t1\n' >dll.tsv
  $ checked bench_plot /usr/bin/python3 "$SOURCE/tools/bench_plot.py" bench.png dll.tsv native.tsv
  bench_plot: cannot read the rows: invalid literal for int() with base 10: 'many'; try 'tools/bench-methods --help'
  [2]

check-reproducible takes a commit and a number of seconds, each checked.

  $ tool tools/check-reproducible ''
  check-reproducible: no commit [] in this repository; try 'tools/check-reproducible --help'
  [2]
  $ tool tools/check-reproducible HEAD 99999
  check-reproducible: SECONDS wants a whole number from 0 to 3600, got [99999]; try 'tools/check-reproducible --help'
  [2]
  $ tool tools/check-reproducible --bogus
  check-reproducible: unknown option [--bogus]; try 'tools/check-reproducible --help'
  [2]
  $ tool tools/check-reproducible HEAD 1 2
  check-reproducible: takes at most a commit and a number of seconds, got 3 arguments; try 'tools/check-reproducible --help'
  [2]

Two runs in one checkout take turns: while another holds the checkout's
lock (here this shell, in a copy of the scripts), ./build says in one line
that it waits, and waits (until timeout ends it).

  $ mkdir -p copy/tools copy/out && cp "$SOURCE/build" copy/ && cp "$SOURCE/tools/common.sh" copy/tools/
  $ exec 8>copy/out/.lock && flock 8
  $ timeout 2 copy/build
  build: another ./build, ./test or tool is running in this checkout; waiting for it to end
  [124]
  $ exec 8>&-

A package missing, and no root to install it: one line that names it and
says how (id stands in for a user's).

  $ mkdir fakebin && printf '#!/bin/sh\necho 1000\n' >fakebin/id && chmod +x fakebin/id
  $ PATH="$PWD/fakebin:$PATH" checked demo bash -c 'source "$SOURCE/tools/common.sh"; PACKAGES=(not-a-package); ensure_packages' demo
  demo: missing Debian packages: not-a-package; install them with: sudo dpkg --add-architecture i386 && sudo apt-get update && sudo apt-get install -y not-a-package
  [2]
