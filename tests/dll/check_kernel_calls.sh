#!/bin/sh
# Checks that the vector kernels of the 32-bit build make no direct call:
# every helper and table lookup is inlined into them, and the only calls
# left are the scalar tails, made through the scalar kernel table. A direct
# call in a kernel loop spills every vector register around it (the 32-bit
# target has eight), which is how a helper that failed to inline showed
# before: a filter several times slower in the DLL than natively.
# usage: check_kernel_calls.sh OBJDUMP "SET..." OBJECT...
# (the vector sets by name, whose objects are simd/SET.cpp.obj)
set -eu
objdump=$1
sets=$2
shift 2
checked=0
for object in "$@"; do
  kernels=no
  for set in $sets; do
    case "$object" in */simd/"$set".cpp.obj) kernels=yes ;; esac
  done
  [ "$kernels" = yes ] || continue
  checked=$((checked + 1))
  direct=$("$objdump" -d "$object" | grep -E '[[:space:]]call[[:space:]]+[0-9a-f]+ <' || true)
  if [ -n "$direct" ]; then
    echo "$object: direct calls in the kernels:" >&2
    echo "$direct" >&2
    exit 1
  fi
done
expected=$(echo $sets | wc -w)
[ "$checked" -eq "$expected" ] || { echo "expected the kernel objects of $sets, found $checked" >&2; exit 1; }
echo "kernels make no direct call"
