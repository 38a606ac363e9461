// The SSSE3 kernels: x86_kernels.h over 16-byte vectors. Each 16-entry
// table (complement, code to letter, the letter rows, the digit places) is one
// pshufb, and reversing 16 bytes is one more.
// Equivalent to: the scalar loops listed at the top of x86_kernels.h,
// one per kernel (kScalar in scalar.cpp).
//
// The kernels are built in a target region (target.h), so they and their
// helpers inline into each other on the 32-bit build too. Nothing else in the
// build assumes SSSE3; the DLLs pick these kernels only after a CPU check.
#include "sequence/core/simd/x86.h"

#if SEQ_SIMD_X86

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sequence/core/simd/cpu.h"
#include "sequence/core/simd/kernels.h"
#include "sequence/core/simd/target.h"
#include "sequence/core/simd/x86_tables.h"

namespace seq::simd::ssse3 {
namespace {

#define SEQ_KERNEL_SET "ssse3"
constexpr const char* kSetName = SEQ_KERNEL_SET;

bool Supported() noexcept { return cpu::Runs(cpu::Set::ssse3); }

SEQ_TARGET_BEGIN(SEQ_SET_FEATURES(ssse3))

constexpr const Kernels& kShorter = kScalar;

#include "sequence/core/simd/vec_ssse3.h"
#include "sequence/core/simd/x86_kernels.h"

SEQ_TARGET_END()

}  // namespace
}  // namespace seq::simd::ssse3

namespace seq::simd {
const Kernels ssse3::kSet = ssse3::kKernels;
}  // namespace seq::simd

#endif  // SEQ_SIMD_X86
