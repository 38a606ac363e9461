// The 32-byte vector type of the AVX-512 kernels and its operations: what
// x86_kernels.h is written over, in 32-byte registers (AVX-512 VL and BW),
// with byte masks for the first bytes of a vector, so a kernel's last
// partial vector, and a whole input shorter than one, runs in the vectors
// too. A masked load reads no byte outside its mask, and a masked store
// writes none. Reversal is one vpermb (VBMI). The set's filters, letter
// and codon kernels are its own, over 64 bytes (avx512_letters.h,
// avx512_names.h): it needs none of the other vector types' packing,
// select by sign or sign mask.
// No include guard: avx512.cpp includes it inside its namespace and its
// target region (target.h).
// Needs <immintrin.h>, <cstdint>, <cstring> and x86_tables.h included before.

#define SEQ_VEC_MASKED_TAILS 1

#include "sequence/core/simd/vec_32.h"

// The mask of the first count lanes (count < kWidth: every caller puts
// only an input, or the tail of one, shorter than a vector through here).
inline __mmask32 FirstLanes(std::size_t count) noexcept {
  return static_cast<__mmask32>((std::uint32_t{1} << count) - 1u);
}
// The first count bytes at p (count < kWidth), zeros (or the bytes of
// fill) after them; nothing past them is read.
inline Vec LoadFirst(const void* p, std::size_t count) noexcept {
  return _mm256_maskz_loadu_epi8(FirstLanes(count), p);
}
inline Vec LoadFirst(const void* p, std::size_t count, Vec fill) noexcept {
  return _mm256_mask_loadu_epi8(fill, FirstLanes(count), p);
}
// The first count bytes of v to p (count < kWidth); nothing past them is
// written.
inline void StoreFirst(void* p, std::size_t count, Vec v) noexcept {
  _mm256_mask_storeu_epi8(p, FirstLanes(count), v);
}

// v[index[k] & 31] in each byte (vpermb). Spelled with an all-lanes mask:
// GCC 12's unmasked form merges into an undefined vector and warns.
inline Vec Permute(Vec index, Vec v) noexcept { return _mm256_maskz_permutexvar_epi8(~__mmask32{0}, index, v); }
inline Vec Reversed(Vec v) noexcept {
  const Vec order = _mm256_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                    23, 24, 25, 26, 27, 28, 29, 30, 31);
  return Permute(order, v);
}
// Bytes count - 1 down to 0 of v in its first count lanes (the rest junk):
// the reversal of the first count bytes.
inline Vec ReversedFirst(Vec v, std::size_t count) noexcept {
  const Vec ramp = _mm256_set_epi8(31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11,
                                   10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  return Permute(_mm256_sub_epi8(Set1(static_cast<int>(count) - 1), ramp), v);
}
