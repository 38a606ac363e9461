// The x86 kernels, present only when compiling for x86 with GCC or clang.
#pragma once

#include "sequence/core/simd/kernels.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define SEQ_SIMD_X86 1
#else
#define SEQ_SIMD_X86 0
#endif

namespace seq::simd {
#if SEQ_SIMD_X86
extern const Kernels kSsse3;
extern const Kernels kAvx2;
extern const Kernels kAvx512;
#endif
}  // namespace seq::simd
