// SSSE3 kernels: each 16-entry table (complement, code to letter) is one
// pshufb, and reversing 16 bytes is one more. Whatever is left over after the
// last whole vector goes to the scalar reference. Equivalent to:
//   reverse:           for (k < n) dst[k] = src[n - 1 - k];
//   reverseComplement: for (k < n) dst[k] = ComplementCode(src[n - 1 - k]);
//   numsToChars:       for (i < n) dst[i] = kCodeToLetter[src[i] & 15]; bad |= src[i] - 1 >= 15 (as a byte)
// Each function carries its own target attribute, so nothing else in the
// build assumes SSSE3; the 32-bit DLLs pick these only after a CPU check.
#include "sequence/core/simd/x86.h"

#if SEQ_SIMD_X86

#include <immintrin.h>

#include <array>

#include "sequence/core/alphabet.h"

namespace seq::simd {
namespace {

#define SEQ_SSSE3 __attribute__((target("ssse3")))

constexpr std::array<std::uint8_t, 16> kComplementTable = [] {
  std::array<std::uint8_t, 16> table{};
  for (unsigned c = 0; c < 16; ++c) table[c] = ComplementCode(c);
  return table;
}();

SEQ_SSSE3 __m128i Load(const void* p) noexcept { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
SEQ_SSSE3 void Store(void* p, __m128i v) noexcept { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
SEQ_SSSE3 __m128i ReverseMask() noexcept {
  return _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
}

bool Supported() noexcept {
  __builtin_cpu_init();
  return __builtin_cpu_supports("ssse3");
}

SEQ_SSSE3 void Reverse(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  const __m128i mask = ReverseMask();
  std::size_t k = 0;
  for (; k + 16 <= n; k += 16) Store(dst + k, _mm_shuffle_epi8(Load(src + n - k - 16), mask));
  // The remaining n - k bytes are the first n - k of src.
  kScalar.reverse(src, n - k, dst + k);
}

SEQ_SSSE3 void ReverseComplement(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  const __m128i mask = ReverseMask();
  const __m128i table = Load(kComplementTable.data());
  const __m128i low = _mm_set1_epi8(0x0F);
  std::size_t k = 0;
  for (; k + 16 <= n; k += 16) {
    const __m128i v = _mm_shuffle_epi8(Load(src + n - k - 16), mask);
    Store(dst + k, _mm_shuffle_epi8(table, _mm_and_si128(v, low)));
  }
  kScalar.reverseComplement(src, n - k, dst + k);
}

SEQ_SSSE3 bool NumsToChars(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  const __m128i letters = Load(kCodeToLetter);
  const __m128i low = _mm_set1_epi8(0x0F);
  const __m128i high = _mm_set1_epi8(static_cast<char>(0xF0));
  const __m128i zero = _mm_setzero_si128();
  const __m128i ones = _mm_set1_epi8(-1);
  __m128i bad = zero;  // 0xFF in each lane that met a byte outside 1..15
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i v = Load(src + i);
    Store(dst + i, _mm_shuffle_epi8(letters, _mm_and_si128(v, low)));
    const __m128i above15 = _mm_xor_si128(_mm_cmpeq_epi8(_mm_and_si128(v, high), zero), ones);
    bad = _mm_or_si128(bad, _mm_or_si128(_mm_cmpeq_epi8(v, zero), above15));
  }
  const bool tailOk = kScalar.numsToChars(src + i, n - i, dst + i);
  return tailOk && _mm_movemask_epi8(bad) == 0;
}

}  // namespace

const Kernels kSsse3 = {"ssse3", Supported, Reverse, ReverseComplement, NumsToChars};

}  // namespace seq::simd

#endif  // SEQ_SIMD_X86
