// The 32-byte vector type of the AVX2 kernels and its operations: what
// x86_kernels.h is written over. pshufb looks up within each 16-byte lane,
// so every 16-entry table is broadcast to both lanes, and the filters pack
// each lane with the 16-byte Pack. No include guard: avx2.cpp includes it
// inside its namespace and its target region (target.h), after the 16-byte
// operations in namespace half (vec_ssse3.h), which it builds on; the
// operations it shares with vec_avx512.h are in vec_32.h.
// Needs <immintrin.h>, <cstdint>, <cstring> and x86_tables.h included before.

#define SEQ_VEC_MASKED_TAILS 0

#include "sequence/core/simd/vec_32.h"

// Each lane reversed in itself, then the two lanes swapped.
inline Vec Reversed(Vec v) noexcept {
  const Vec laneMask = _mm256_broadcastsi128_si256(_mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0));
  return _mm256_permute4x64_epi64(_mm256_shuffle_epi8(v, laneMask), 0x4E);
}

inline Vec SelectBySign(Vec sel, Vec a, Vec b) noexcept { return _mm256_blendv_epi8(b, a, sel); }
// b where bit 7 of mask's bytes is set, else a: one instruction.
inline constexpr bool kCheapBlend = true;
inline Vec Blend(Vec a, Vec b, Vec mask) noexcept { return _mm256_blendv_epi8(a, b, mask); }

inline std::uint32_t Mask(Vec v) noexcept { return static_cast<std::uint32_t>(_mm256_movemask_epi8(v)); }

inline std::uint8_t* Pack(Vec v, std::uint32_t keep, std::uint8_t* out) noexcept {
  out = half::Pack(_mm256_castsi256_si128(v), keep & 0xFFFFu, out);
  return half::Pack(_mm256_extracti128_si256(v, 1), keep >> 16, out);
}
