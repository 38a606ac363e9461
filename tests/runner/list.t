list shows every declaration, one a line, in registration order; the bench
times exactly the methods registered as returning a String, in their order,
the ones on Integers alone last, then shows its targets. What the rows
say (print_methods) against what the runner shows:

  $ target-run "$PRINT_METHODS" declarations >registered
  $ plughost "$GELVO" list >listed
  $ diff registered listed
  $ target-run "$PRINT_METHODS" bench >timed
  $ plughost "$GELVO" bench --sizes 1 --modes warm --min-time 0 --tsv >benched
  $ grep -v '^target' benched | cut -f 1-4 | diff timed -
  $ grep -q '^target' benched
  $ sed -n '/^target/,$p' benched | grep -v '^target'
  [1]
