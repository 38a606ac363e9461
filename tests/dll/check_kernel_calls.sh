#!/bin/sh
# Checks that the vector kernels of the 32-bit build make no direct call:
# every helper and table lookup is inlined into them, and the only calls
# left are the scalar tails, made through the scalar kernel table. A direct
# call in a kernel loop spills every vector register around it (the 32-bit
# target has eight), which is how a helper that failed to inline showed
# before: a filter several times slower in the DLL than natively.
# usage: check_kernel_calls.sh OBJDUMP OBJECT...
set -eu
objdump=$1
shift
checked=0
for object in "$@"; do
  case "$object" in
    */simd/ssse3.cpp.obj | */simd/avx2.cpp.obj | */simd/avx512.cpp.obj) ;;
    *) continue ;;
  esac
  checked=$((checked + 1))
  direct=$("$objdump" -d "$object" | grep -E '[[:space:]]call[[:space:]]+[0-9a-f]+ <' || true)
  if [ -n "$direct" ]; then
    echo "$object: direct calls in the kernels:" >&2
    echo "$direct" >&2
    exit 1
  fi
done
[ "$checked" -eq 3 ] || { echo "expected the ssse3, avx2 and avx512 kernel objects, found $checked" >&2; exit 1; }
echo "kernels make no direct call"
