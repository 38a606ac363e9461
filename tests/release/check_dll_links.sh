#!/bin/sh
# The plug-in DLLs take no code from a C or C++ runtime library, the
# mingw-w64 start-up code or libgcc, as the bundle's NOTICE.txt says: their
# link maps show every archive member the linker took in, and only the
# import libraries' stubs may come from outside the build.
#
# usage: check_dll_links.sh MAP...
set -u
failures=0
for map in "$@"; do
  if [ ! -s "$map" ]; then echo "$map: no link map" >&2; failures=$((failures + 1)); continue; fi
  # The section lists each member taken in, as LIBRARY(MEMBER), at the
  # start of a line.
  taken=$(sed -n '/^Archive member included/,/^Discarded input sections/p' "$map" |
          grep -oE '^[^ ]*/lib(gcc|gcc_eh|stdc\+\+|supc\+\+|mingw32|mingwex|moldname|pthread|winpthread)\.a\([^)]*\)' | sort -u)
  if [ -n "$taken" ]; then
    echo "$(basename "$map" .map) takes runtime code (update NOTICE.txt, or drop it):" >&2
    echo "$taken" | sed 's|.*/||; s/^/    /' >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "$# DLLs: import stubs only"
[ "$failures" -eq 0 ]
