# plughost LIBRARY bench: its usage, its option errors (one line, ending with
# where to look, status 2) and what a short run prints. Included from this
# folder's CMakeLists.txt, whose runner, gelvo and expect it uses.

set(bench_hint ". try 'plughost LIBRARY bench --help'")

# --help and -h print the usage on stdout and do nothing else: not even open
# the library. The defaults it lists include the sizes of 1 to 64 KiB.
foreach(help_case "help;--help" "h_after_options;--sizes;1;-h")
  list(POP_FRONT help_case id)
  runner_case(bench_${id} 0 "usage: plughost LIBRARY bench .*\\(default [0-9KM,]*1K,4K,16K,64K[0-9KM,]*\\).*--tsv .*"
              no-such-plugin.dll bench ${help_case})
endforeach()

# bench_error(ID PATTERN ARG...): bench with ARG... fails with that message.
function(bench_error id pattern)
  runner_case(bench_${id} 2 "plughost: ${pattern}${bench_hint}" ${gelvo} bench ${ARGN})
endfunction()
bench_error(unknown_option "unknown bench option \\[--frob\\]" --frob)
bench_error(missing_value "--seed needs a value" --sizes 1 --seed)
bench_error(bad_size "--sizes wants sizes such as 256, 64K or 16M, got \\[1G\\]" --sizes 1G)
bench_error(size_too_large "--sizes: 512M is out of range \\(1 byte to 256M\\)" --sizes 512M)
bench_error(only_commas "--sizes needs at least one item, got \\[,,\\]" --sizes ,,)
bench_error(bad_kind "--kinds: no input kind \\[rna\\] \\(acgt,lower,iupac,n-rich,fasta,genbank\\)" --kinds rna)
bench_error(bad_mode "--modes: no mode \\[hot\\] \\(warm,reused,fresh\\)" --modes hot)
bench_error(bad_placement "--input-at wants one of odd,page, got \\[even\\]" --input-at even)
foreach(time nan inf -1 1e9 0x)
  string(MAKE_C_IDENTIFIER "${time}" id)
  bench_error(min_time_${id} "--min-time wants seconds from 0 to 10, got \\[${time}\\]" --min-time ${time})
endforeach()
foreach(seed 12345678901234567890 4294967296 -1 1.5)
  string(MAKE_C_IDENTIFIER "${seed}" id)
  bench_error(seed_${id} "--seed wants a number from 0 to 4294967295, got \\[${seed}\\]" --seed ${seed})
endforeach()
bench_error(not_a_string_method "--methods: no String method \\[GelvoMatching\\] in this plug-in"
            --methods GelvoMatching)
# (add_test itself, which keeps the empty argument that a function's ARGN drops)
add_test(NAME runner.bench_empty_sizes
         COMMAND ${expect} 2 "plughost: --sizes needs at least one item, got \\[\\]${bench_hint}"
                 ${runner} ${gelvo} bench --sizes "")

# Mode reused serves the DLL's own blocks from the runner's pool; natively
# there are no import hooks to do it with, and the runner says so.
if(CMAKE_CROSSCOMPILING)
  runner_case(bench_reused 0 "row.Gelvo3_SeqStrToAmi.acgt.1024.reused[^|]*(\\|row[^|]*)*\\|row.Gelvo3_SeqStrToAmi.n-rich.1024.reused[^|]*(\\|target[^|]*)+"
              ${gelvo} bench --sizes 1K --modes reused --methods Gelvo3_SeqStrToAmi --min-time 0 --tsv)
else()
  bench_error(reused "--modes: mode reused needs a DLL \\(it serves the plug-in's blocks through the DLL's imports\\)"
              --sizes 1K --modes reused --methods Gelvo3_SeqStrToAmi --min-time 0)
endif()

# A laid-out record (a header, line breaks) is input for the filters, not
# for the methods that read text by the letter rule: they would time their
# fallback, so they have no such rows.
runner_case(bench_laid_out_kinds 0 "row.DNASequenceFilter.acgt.1024.warm[^|]*\\|row.DNASequenceFilter.fasta.1024.warm[^|]*\\|row.Gelvo3_SeqStrToAmi.acgt.1024.warm[^|]*(\\|target[^|]*)+"
            ${gelvo} bench --sizes 1K --kinds fasta --modes warm --methods DNASequenceFilter,Gelvo3_SeqStrToAmi --min-time 0 --tsv)

# Calls of a few KiB are timed many to a sample (the last column), not one
# at a time against a coarse clock.
runner_case(bench_batched 0 "row.Gelvo_toReverse.acgt.4096.warm(.[0-9.]+){5}.4096.([2-9]|[1-9][0-9]+)(\\|target[^|]*)+"
            ${gelvo} bench --sizes 4K --kinds acgt --modes warm --methods Gelvo_toReverse --min-time 0 --tsv)

# On a terminal the run shows what it is timing on standard error; the cases
# above show it prints nothing of the kind when that is not a terminal.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME runner.bench_progress_on_terminal
           COMMAND ${expect} 0 ".*bench: 16 B warm, Gelvo_toReverse, round [0-9]+, rows 0/2.*"
                   sh -c "script -qec \"$0 $1 bench --sizes 16 --methods Gelvo_toReverse --min-time 0\" /dev/null"
                   $<TARGET_FILE:plughost> ${gelvo})
endif()

# The batch sizing and the rounds, on a clock of the test's own; the
# inputs' placement and kinds; the kernel set a library runs and its limits.
add_project_test(bench_timing_tests SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_timing_test.cpp LIBS runner_bench)
add_project_test(bench_input_tests
                 SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_input_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/bench_targets_test.cpp
                 LIBS runner_bench seq_core)

# The bench scripts: --help prints their usage and does nothing else (no
# build, no run); a bad argument is one line and where to look.
if(NOT CMAKE_CROSSCOMPILING)
  foreach(script_case "bench-methods;help;0;usage: tools/bench-methods .*--plot FILE.png.*;--help"
                      "bench-kernels;h;0;usage: tools/bench-kernels \\[RUNS \\[ROUNDS \\[KIB\\]\\]\\].*;-h"
                      "bench-methods;unknown_option;2;bench-methods: unknown option \\[--frob\\]. try 'tools/bench-methods --help';--frob"
                      "bench-kernels;bad_runs;2;bench-kernels: RUNS wants a whole number from 1 to 1000, got \\[0\\]. try 'tools/bench-kernels --help';0")
    list(POP_FRONT script_case script id status pattern)
    add_test(NAME tools.${script}_${id} COMMAND ${expect} --name ${script} ${status} "${pattern}"
                                                 ${PROJECT_SOURCE_DIR}/tools/${script} ${script_case})
  endforeach()
endif()
