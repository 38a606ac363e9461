#!/bin/sh
# Runs a link command (its arguments) and passes on everything it prints
# but one message GNU ld gives for every Clang-built program that links the
# static libstdc++: Clang emits the type names of the C++ library's classes
# (std::exception, the locale facets...) in each object for a MinGW target,
# GCC's copies in libstdc++.a are padded to 4 bytes, so ld keeps the first
# copy of the same bytes and says the later ones differ in size. Any other
# message, and the link's status, come through unchanged.
err=$(mktemp) || exit 2
"$@" 2>"$err"
status=$?
grep -v -E "libstdc\+\+\.a\([^)]*\): duplicate section \`\.rdata\\\$_ZTS[^']*' has different size\$" "$err" >&2
rm -f "$err"
exit $status
