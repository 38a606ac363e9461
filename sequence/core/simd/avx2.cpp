// The AVX2 kernels: x86_kernels.h over 32-byte vectors. pshufb looks up
// within each 16-byte lane, so every 16-entry table is broadcast to both
// lanes, and the filters pack each lane with the 16-byte Pack.
// Equivalent to: the scalar loops listed at the top of x86_kernels.h,
// one per kernel (kScalar in scalar.cpp).
//
// The kernels are built in a target region (target.h), so everything inlines
// into them on the 32-bit build too. The kernels are picked only after a CPU
// check, which also tells whether the system saves the 32-byte registers.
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

namespace seq::simd::avx2 {
namespace {

#define SEQ_KERNEL_SET "avx2"
constexpr const char* kSetName = SEQ_KERNEL_SET;

bool Supported() noexcept { return cpu::Runs(cpu::Set::avx2); }

SEQ_TARGET_BEGIN(SEQ_SET_FEATURES(avx2))

// The 16-byte operations, for the halves, and the kernels over them in
// AVX2 encoding, for the 32-byte kernels' short inputs and last bytes.
namespace half {
constexpr const Kernels& kShorter = kScalar;
#include "sequence/core/simd/vec_ssse3.h"
#include "sequence/core/simd/x86_kernels.h"
}  // namespace half

// Inputs shorter than a 32-byte kernel's first vector or block, and the
// last bytes of the filters, the counts and the letter rule, take the
// 16-byte kernels.
constexpr const Kernels& kShorter = half::kKernels;
#include "sequence/core/simd/vec_avx2.h"
#include "sequence/core/simd/x86_kernels.h"

SEQ_TARGET_END()

}  // namespace
}  // namespace seq::simd::avx2

namespace seq::simd {
const Kernels avx2::kSet = avx2::kKernels;
}  // namespace seq::simd

#endif  // SEQ_SIMD_X86
