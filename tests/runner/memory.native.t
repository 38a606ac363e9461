Out of memory for the host's block: the bench says so in one line and ends
there. The address space is cut to 650 MiB: room for a 256 MiB input and its
one kind's copy, not for the host's 256 MiB block as well. Not under
AddressSanitizer, whose shadow memory needs far more address space.

  $ [ -z "${ASAN_OPTIONS:-}" ] || exit 80
  $ (ulimit -v 665600; plughost "$GELVO" bench --sizes 256M --kinds acgt --modes warm --methods Gelvo_toReverse --min-time 0)
  plughost: out of memory for the 256 MiB baselines
  [2]
