// The SSSE3 kernels: generic_kernels.h over 16-byte vectors. Each 16-entry
// table (complement, code to letter, the letter rows, the digit places) is one
// pshufb, and reversing 16 bytes is one more.
// Equivalent to: the scalar loops listed at the top of generic_kernels.h,
// one per kernel (kScalar in scalar.cpp).
//
// The target pragmas, not per-function attributes, give the SSSE3 code its
// instruction set: on i686 with -mstackrealign, GCC refuses to inline an
// ordinary inline function (std::array's operator[] and data() among them)
// into a function with a target attribute ("target specific option
// mismatch"), and the 32-bit kernels made an out-of-line call, spilling every
// vector register, for each table lookup. Under the pragmas every function of
// this file carries the same options and inlines. Nothing else in the build
// assumes SSSE3; the DLLs pick these kernels only after a CPU check.
#include "sequence/core/simd/x86.h"

#if SEQ_SIMD_X86

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sequence/core/alphabet.h"
#include "sequence/core/simd/kernels.h"
#include "sequence/core/simd/x86_tables.h"

namespace seq::simd::ssse3 {
namespace {

constexpr const char* kSetName = "ssse3";

bool Supported() noexcept {
  __builtin_cpu_init();
  return __builtin_cpu_supports("ssse3");
}

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("ssse3"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("ssse3")
#endif

#include "sequence/core/simd/vec_ssse3.h"
#include "sequence/core/simd/generic_kernels.h"

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

}  // namespace
}  // namespace seq::simd::ssse3

namespace seq::simd {
const Kernels kSsse3 = ssse3::kKernels;
}  // namespace seq::simd

#endif  // SEQ_SIMD_X86
