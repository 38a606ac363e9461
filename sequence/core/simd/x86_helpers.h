// 16-byte helpers shared by the x86 kernel files: loads and stores, the
// letter rule on a vector, the packing of kept bytes and the codon-name loop. Each carries the
// SSSE3 target, so a kernel with that target or a wider one can inline them.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sequence/core/alphabet.h"
#include "sequence/core/simd/kernels.h"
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

// The base counts from the four per-lane totals of A, C, G and T (each
// modulo 2^32, like the scalar counters), the counts of the tail the scalar
// loop took, and the length: "other" is whatever the four did not count.
inline BaseCounts CombineCounts(const std::uint32_t (&sums)[4], const BaseCounts& tail, std::size_t n) noexcept {
  const std::uint32_t a = sums[0] + static_cast<std::uint32_t>(tail.a);
  const std::uint32_t c = sums[1] + static_cast<std::uint32_t>(tail.c);
  const std::uint32_t g = sums[2] + static_cast<std::uint32_t>(tail.g);
  const std::uint32_t t = sums[3] + static_cast<std::uint32_t>(tail.t);
  const std::uint32_t other = static_cast<std::uint32_t>(n) - a - c - g - t;
  return BaseCounts{static_cast<std::int32_t>(a), static_cast<std::int32_t>(c), static_cast<std::int32_t>(g),
                    static_cast<std::int32_t>(t), static_cast<std::int32_t>(other)};
}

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
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_unpackhi_epi64(packed, packed));
  return out + kPopCount[hi];
}

// NumsToAmi's loop on eight codons at a time, while at least ten remain:
// two pshufb place the nibbles of four codons in four 32-bit NibbleIndex
// values per vector, then each name moves as one 4-byte word, the next codon
// overwriting its fourth byte. Returns the number of codons done. A gather
// of the names measured slower than these scalar moves.
inline SEQ_SSSE3 std::size_t CodonNamesBy8(const std::uint8_t* src, std::size_t codons, const NameBytes* names,
                                           char* dst) noexcept {
  // Per 32-bit element: byte 0 the third base and byte 1 the first, plus the
  // second base shifted up four bits, gives (b0 << 8) | (b1 << 4) | b2 once
  // the nibbles are masked.
  const __m128i thirdFirst = _mm_setr_epi8(2, 0, -1, -1, 5, 3, -1, -1, 8, 6, -1, -1, 11, 9, -1, -1);
  const __m128i second = _mm_setr_epi8(1, -1, -1, -1, 4, -1, -1, -1, 7, -1, -1, -1, 10, -1, -1, -1);
  const __m128i low = Bytes(0x0F);
  std::size_t c = 0;
  // The second load reads src[3c + 12 .. 3c + 27], inside 3 * codons while
  // c + 10 <= codons; the names written end at 3c + 25.
  for (; c + 10 <= codons; c += 8) {
    const std::uint8_t* p = src + 3 * c;
    alignas(16) std::uint32_t index[8];
    for (int half = 0; half < 2; ++half) {
      const __m128i v = _mm_and_si128(Load(p + 12 * half), low);
      Store(index + 4 * half,
            _mm_add_epi32(_mm_shuffle_epi8(v, thirdFirst), _mm_slli_epi32(_mm_shuffle_epi8(v, second), 4)));
    }
    char* out = dst + 3 * c;
    for (int k = 0; k < 8; ++k) std::memcpy(out + 3 * k, names[index[k]].data(), 4);
  }
  return c;
}

}  // namespace seq::simd::x86
