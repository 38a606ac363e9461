# One short fuzzing run of a target from its seeds, as a CTest test:
#   cmake -DFUZZER=path -DSEEDS=dir -DSCRATCH=dir -DRUNS=n -P smoke.cmake
# New inputs go to SCRATCH, emptied first; the seeds in the repository are
# only read. Prints libFuzzer's last line, and fails when the run does.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(COMMAND ${FUZZER} -runs=${RUNS} -max_len=4096 ${SCRATCH} ${SEEDS}
                INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${out}")
endif()
string(STRIP "${out}" out)
string(REGEX REPLACE ".*\n" "" last "${out}")
message(STATUS "${last}")
