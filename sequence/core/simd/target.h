// SEQ_TARGET_BEGIN("isa") ... SEQ_TARGET_END(): every function defined
// between them is compiled for that instruction set, with GCC's target
// pragmas or clang's attribute pragma. A kernel file opens the region after
// its includes and its CPU check, so nothing else is built for the set.
//
// A region, not a target attribute on each function: GCC for i686 refuses
// to inline an ordinary inline function into a function whose target
// options differ from it ("target specific option mismatch"), and each
// table lookup then became an out-of-line call that spilled every vector
// register. In a region every function carries the same options, so the
// helpers defined inside it inline. Functions defined outside it still do
// not (std::array's operator[] and data() among them), so the kernels read
// their tables through plain pointers and built-in subscripts (x86_tables.h).
#pragma once

#define SEQ_PRAGMA(x) _Pragma(#x)
#if defined(__clang__)
#define SEQ_TARGET_BEGIN(isa) SEQ_PRAGMA(clang attribute push(__attribute__((target(isa))), apply_to = function))
#define SEQ_TARGET_END() SEQ_PRAGMA(clang attribute pop)
#else
#define SEQ_TARGET_BEGIN(isa) SEQ_PRAGMA(GCC push_options) SEQ_PRAGMA(GCC target(isa))
#define SEQ_TARGET_END() SEQ_PRAGMA(GCC pop_options)
#endif
