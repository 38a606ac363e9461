# The runner in surroundings that fail it: every write to standard output
# is checked, so a full disk, a closed standard output or a file size limit
# is one line and status 2 from every verb and every --help; a reader that
# goes away ends it as it ends the system's tools (natively SIGPIPE, status
# 141 from the shell; under Windows one line and status 2).
# (included from CMakeLists.txt, which sets runner, gelvo and expect)
set(write_fails "plughost: cannot write standard output: .+")
foreach(words "--help" "LIB list --help" "LIB call --help" "LIB info --help" "LIB bench --help" "LIB list"
              "LIB call Gelvo_toReverse GATC" "LIB call Gelvo_toReverse --help"
              "LIB bench --sizes 1 --methods Gelvo_toReverse --min-time 0")
  string(REPLACE "LIB" "${gelvo}" words_given "${words}")
  separate_arguments(words_given UNIX_COMMAND "${words_given}")
  string(MAKE_C_IDENTIFIER "${words}" id)
  string(REPLACE "LIB" "" id "${id}")
  foreach(where "full;>/dev/full" "closed;>&-")
    list(GET where 0 how)
    list(GET where 1 redirect)
    add_test(NAME runner.write_${how}${id}
             COMMAND ${expect} 2 "${write_fails}" sh -c "\"$@\" ${redirect}" sh ${runner} ${words_given})
  endforeach()
  # (standard error through a pipe, which the size limit does not bound;
  # SIGXFSZ ignored as ./plughost ignores it for Wine)
  add_test(NAME runner.write_size_limit${id}
           COMMAND ${expect} 2 "${write_fails}"
                   bash -c "set -o pipefail; (ulimit -f 0; trap '' XFSZ; exec \"$@\" >\"$(mktemp -d)/out\") 2>&1 | cat >&2"
                   bash ${runner} ${words_given})
endforeach()
if(CMAKE_CROSSCOMPILING)
  set(reader_gone_status 2)
  set(reader_gone "plughost: cannot write standard output: .+")
else()
  set(reader_gone_status 141)
  set(reader_gone "")
endif()
add_test(NAME runner.write_reader_gone
         COMMAND ${expect} ${reader_gone_status} "${reader_gone}"
                 bash -c "set -o pipefail; head -c 3000000 /dev/zero | \"$@\" call Gelvo_toReverse - | head -c 0"
                 bash ${runner} ${gelvo})
