// 16-byte helpers shared by the x86 kernel files: loads and stores, the
// letter rule on a vector and the packing of kept bytes. Each carries the
// SSSE3 target, so a kernel with that target or a wider one can inline them.
#pragma once

#include <immintrin.h>

#include <cstdint>

#include "sequence/core/alphabet.h"
#include "sequence/core/simd/x86_tables.h"

namespace seq::simd::x86 {

#define SEQ_SSSE3 __attribute__((target("ssse3")))

inline SEQ_SSSE3 __m128i Load(const void* p) noexcept { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
inline SEQ_SSSE3 void Store(void* p, __m128i v) noexcept { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
inline SEQ_SSSE3 __m128i Bytes(int b) noexcept { return _mm_set1_epi8(static_cast<char>(b)); }
inline SEQ_SSSE3 __m128i ReverseMask() noexcept {
  return _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
}
inline SEQ_SSSE3 unsigned Mask(__m128i v) noexcept { return static_cast<unsigned>(_mm_movemask_epi8(v)); }

// The letter rule on 16 bytes: their base codes, 0 where a byte is rejected.
// Clearing bit 5 folds lower case onto upper case; a byte of row 4 (or 5)
// then XORs to 0..15 and the saturating add keeps it a valid pshufb index
// (0x70..0x7F), while every other byte saturates to bit 7 and reads 0.
struct LetterTables {
  __m128i row4, row5;
  SEQ_SSSE3 LetterTables() noexcept : row4(Load(kCodeOfRow4.data())), row5(Load(kCodeOfRow5.data())) {}
};
inline SEQ_SSSE3 __m128i LetterCodes(__m128i v, const LetterTables& t) noexcept {
  const __m128i upper = _mm_and_si128(v, Bytes(0xDF));
  const __m128i bias = Bytes(0x70);
  const __m128i c4 = _mm_shuffle_epi8(t.row4, _mm_adds_epu8(_mm_xor_si128(upper, Bytes(0x40)), bias));
  const __m128i c5 = _mm_shuffle_epi8(t.row5, _mm_adds_epu8(_mm_xor_si128(upper, Bytes(0x50)), bias));
  const __m128i gap = _mm_and_si128(_mm_cmpeq_epi8(v, Bytes(kGap)), Bytes(LetterToCode('N')));
  return _mm_or_si128(_mm_or_si128(c4, c5), gap);
}

// Whether each of 16 bytes is one the letter rule accepts: 0xFF where it is
// rejected. The row of a byte (its high nibble) and its column (the low
// nibble) each pick a bitmap, and the byte is accepted when they share a
// bit (kAcceptedInRow).
struct AcceptTables {
  __m128i inRow, rowBit;
  SEQ_SSSE3 AcceptTables() noexcept : inRow(Load(kAcceptedInRow.data())), rowBit(Load(kRowBit.data())) {}
};
inline SEQ_SSSE3 __m128i Rejected(__m128i v, const AcceptTables& t) noexcept {
  const __m128i low = Bytes(0x0F);
  const __m128i row = _mm_and_si128(_mm_srli_epi16(v, 4), low);
  const __m128i shared = _mm_and_si128(_mm_shuffle_epi8(t.rowBit, row), _mm_shuffle_epi8(t.inRow, _mm_and_si128(v, low)));
  return _mm_cmpeq_epi8(shared, _mm_setzero_si128());
}

// Writes the bytes of v whose bit is set in keep (16 bits), in order, at out,
// and returns the place after them. Stores 16 bytes from out at most; the
// ones past the kept bytes are junk for the next call to overwrite.
inline SEQ_SSSE3 std::uint8_t* Pack(__m128i v, unsigned keep, std::uint8_t* out) noexcept {
  const unsigned lo = keep & 0xFFu, hi = keep >> 8;
  const __m128d loIndices = _mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(kPackIndices[lo].data())));
  const __m128d indices = _mm_loadh_pd(loIndices, reinterpret_cast<const double*>(kPackIndicesHigh[hi].data()));
  const __m128i packed = _mm_shuffle_epi8(v, _mm_castpd_si128(indices));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), packed);
  out += kPopCount[lo];
  _mm_storeh_pd(reinterpret_cast<double*>(out), _mm_castsi128_pd(packed));
  return out + kPopCount[hi];
}

}  // namespace seq::simd::x86
