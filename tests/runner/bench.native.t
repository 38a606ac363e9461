Mode reused serves the DLL's own blocks from the runner's pool; natively
there are no import hooks to do it with, and the runner says so.

  $ plughost "$GELVO" bench --sizes 1K --modes reused --methods Gelvo3_SeqStrToAmi --min-time 0
  plughost: --modes: mode reused needs a DLL (it serves the plug-in's blocks through the DLL's imports); try 'plughost LIBRARY bench --help'
  [2]

On a terminal the run shows what it is timing on standard error; the other
cases show it prints nothing of the kind when that is not a terminal.

  $ script -qec "$RUNNER '$GELVO' bench --sizes 16 --methods Gelvo_toReverse --min-time 0" /dev/null | tr '\r' '\n' | grep -c 'bench: 16 B warm, Gelvo_toReverse, round [0-9]*, rows 0/2'
  1
