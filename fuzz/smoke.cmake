# One short fuzzing run of a target, as a CTest test:
#   cmake -DFUZZER=path -DSEEDS=dir -DSCRATCH=dir -DSECONDS=n -DSEED=n -P smoke.cmake
# First every seed in SEEDS runs once, each on its own; then the target
# fuzzes from them for SECONDS with the fixed random seed SEED, so the run
# takes a known time whatever the target costs an input. New inputs go to
# SCRATCH, emptied first; the seeds in the repository are only read. Prints
# how many seeds ran and libFuzzer's count of runs, and fails when either
# part does.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})

file(GLOB seeds ${SEEDS}/*)
list(LENGTH seeds seed_count)
if(seed_count GREATER 0)
  execute_process(COMMAND ${FUZZER} ${seeds}
                  INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "a seed of ${SEEDS} fails:\n${out}")
  endif()
endif()

execute_process(COMMAND ${FUZZER} -max_total_time=${SECONDS} -seed=${SEED} -max_len=4096 ${SCRATCH} ${SEEDS}
                INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${out}")
endif()
string(REGEX MATCH "Done [0-9]+ runs in [0-9]+ second" done "${out}")
if(done STREQUAL "")
  string(STRIP "${out}" out)
  string(REGEX REPLACE ".*\n" "" done "${out}")
endif()
message(STATUS "${seed_count} seeds replayed; -seed=${SEED}: ${done}s")
