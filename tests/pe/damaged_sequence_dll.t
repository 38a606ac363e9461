plughost on the damaged copies of the shipped sequence DLL (whose cuts fall
where its own sections end): each refused in one line that says why, the
same for info and list (check_damaged.sh reads make_damaged's list of
cases, with the pattern each message must match).

  $ sh "$HERE/check_damaged.sh" "$GELVO_SHIPPED" target-run "$MAKE_DAMAGED" -- plughost
  38 damaged, crafted and special files answered as they should be
