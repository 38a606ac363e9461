// The x86 kernels, present only when compiling for x86 with GCC or clang:
// one Kernels object a set of the description (sets.h), NAME::kSet.
#pragma once

#include "sequence/core/simd/kernels.h"
#include "sequence/core/simd/sets.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define SEQ_SIMD_X86 1
#else
#define SEQ_SIMD_X86 0
#endif

namespace seq::simd {
#if SEQ_SIMD_X86
#define SEQ_DECLARE_SET(name) \
  namespace name {            \
  extern const Kernels kSet;  \
  }
SEQ_VECTOR_SETS(SEQ_DECLARE_SET)
#undef SEQ_DECLARE_SET
#endif
}  // namespace seq::simd
