// The AVX-512 kernels: x86_kernels.h over 32-byte vectors with byte masks
// (vec_avx512.h), so short inputs and the last bytes of every kernel stay
// in the vectors, reversal is one vpermb and the filters pack with
// vpcompressb; and the codon names 64 a block (avx512_names.h).
// Equivalent to: the scalar loops listed at the top of x86_kernels.h,
// one per kernel (kScalar in scalar.cpp).
//
// Built in a target region (target.h) for AVX-512 F, BW, VL, VBMI and VBMI2
// with POPCNT; picked only after a CPU check, which also tells whether the
// system saves the opmask and 512-bit registers.
#include "sequence/core/simd/x86.h"

#if SEQ_SIMD_X86

#include <immintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sequence/core/simd/bases.h"
#include "sequence/core/simd/cpu.h"
#include "sequence/core/simd/kernels.h"
#include "sequence/core/simd/target.h"
#include "sequence/core/simd/x86_tables.h"

namespace seq::simd::avx512 {
namespace {

#define SEQ_KERNEL_SET "avx512"
constexpr const char* kSetName = SEQ_KERNEL_SET;

bool Supported() noexcept { return cpu::Runs(cpu::Set::avx512); }

SEQ_TARGET_BEGIN(SEQ_SET_FEATURES(avx512))

// Every input goes through the masked paths (SEQ_VEC_MASKED_TAILS), so
// there is no kShorter.
#include "sequence/core/simd/vec_avx512.h"
#include "sequence/core/simd/x86_kernels.h"
#include "sequence/core/simd/avx512_letters.h"
#include "sequence/core/simd/avx512_names.h"

SEQ_TARGET_END()

constexpr Kernels kChosen = [] {
  Kernels k = kKernels;
  k.codonNames = names64::CodonNames;
  k.lettersToNames = names64::LettersToNames;
  k.charsToNums = letters64::CharsToNums;
  k.dnaFilter = letters64::DnaFilter;
  k.letterFilter = letters64::LetterFilter;
  k.lettersToNumbers = letters64::LettersToNumbers;
  k.codonNumbers = letters64::CodonNumbers;
  return k;
}();
static_assert(Complete(kChosen), "the avx512 kernel set, with its 64-byte letter and codon kernels, leaves a kernel empty");

}  // namespace
}  // namespace seq::simd::avx512

namespace seq::simd {
const Kernels avx512::kSet = avx512::kChosen;
}  // namespace seq::simd

#endif  // SEQ_SIMD_X86
