// SSSE3 kernels: each 16-entry table (complement, code to letter, the letter
// rows, the digit places) is one pshufb, and reversing 16 bytes is one more.
// Whatever is left over after the last whole vector goes to the scalar
// reference. Equivalent to:
//   reverse:           for (k < n) dst[k] = src[n - 1 - k];
//   reverseComplement: for (k < n) dst[k] = ComplementCode(src[n - 1 - k]);
//   numsToChars:       for (i < n) dst[i] = kCodeToLetter[src[i] & 15]; bad |= src[i] - 1 >= 15 (as a byte)
//   dnaFilter:         for (i < n) if (kByteToCode[src[i]] != 0) dst[w++] = src[i];
//   letterFilter:      for (i < n) if (kLetterOut[src[i]] != 0) dst[w++] = kLetterOut[src[i]];
//   countBases:        for (i < n) ++count[kCountSlot[src[i]]];
//   charsToNums:       for (i < n) { if (kByteToCode[src[i]] == 0) return i; dst[i] = kByteToCode[src[i]]; }
//   codonNumbers:      for (k + 2 < n) dst[k] = CodonNumber(src[k], src[k + 1], src[k + 2]);
//   codonNames:        for (c < codons) copy 3 bytes of names[NibbleIndex(src[3c], src[3c + 1], src[3c + 2])] to dst + 3c
// Each function carries its own target attribute, so nothing else in the
// build assumes SSSE3; the 32-bit DLLs pick these only after a CPU check.
#include "sequence/core/simd/x86.h"

#if SEQ_SIMD_X86

#include "sequence/core/simd/x86_helpers.h"

namespace seq::simd {
namespace {

using namespace x86;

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
  const __m128i table = Load(kComplement.data());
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

SEQ_SSSE3 std::size_t DnaFilter(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  const AcceptTables tables;
  std::uint8_t* out = dst;
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i v = Load(src + i);
    out = Pack(v, Mask(Rejected(v, tables)) ^ 0xFFFFu, out);
  }
  const auto written = static_cast<std::size_t>(out - dst);
  return written + kScalar.dnaFilter(src + i, n - i, out);
}

SEQ_SSSE3 std::size_t LetterFilter(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  std::uint8_t* out = dst;
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i v = Load(src + i);
    // Setting bit 5 lower-cases every letter; the byte is a letter when the
    // result lies in 'a'..'z', tested as a signed compare after moving 'a'
    // to -128.
    const __m128i lower = _mm_or_si128(v, Bytes(0x20));
    const __m128i letter =
        _mm_cmpgt_epi8(Bytes(-128 + 26), _mm_add_epi8(lower, Bytes(0x80 - 'a')));
    const __m128i gap = _mm_cmpeq_epi8(v, Bytes(kGap));
    const __m128i bytes = _mm_or_si128(_mm_and_si128(letter, lower), _mm_and_si128(gap, Bytes('x')));
    out = Pack(bytes, Mask(_mm_or_si128(letter, gap)), out);
  }
  const auto written = static_cast<std::size_t>(out - dst);
  return written + kScalar.letterFilter(src + i, n - i, out);
}

SEQ_SSSE3 BaseCounts CountBases(const std::uint8_t* src, std::size_t n) noexcept {
  // Per-lane byte counters (a compare gives -1, subtracting it adds 1), summed
  // into 64-bit totals by psadbw before any of them can reach 256.
  const __m128i zero = _mm_setzero_si128();
  __m128i totals[4] = {zero, zero, zero, zero};
  std::size_t i = 0;
  while (i + 16 <= n) {
    __m128i a = zero, c = zero, g = zero, t = zero;
    const std::size_t end = i + 255 * 16 <= n ? i + 255 * 16 : n;
    for (; i + 16 <= end; i += 16) {
      const __m128i upper = _mm_and_si128(Load(src + i), Bytes(0xDF));
      a = _mm_sub_epi8(a, _mm_cmpeq_epi8(upper, Bytes('A')));
      c = _mm_sub_epi8(c, _mm_cmpeq_epi8(upper, Bytes('C')));
      g = _mm_sub_epi8(g, _mm_cmpeq_epi8(upper, Bytes('G')));
      t = _mm_sub_epi8(t, _mm_or_si128(_mm_cmpeq_epi8(upper, Bytes('T')), _mm_cmpeq_epi8(upper, Bytes('U'))));
    }
    totals[0] = _mm_add_epi64(totals[0], _mm_sad_epu8(a, zero));
    totals[1] = _mm_add_epi64(totals[1], _mm_sad_epu8(c, zero));
    totals[2] = _mm_add_epi64(totals[2], _mm_sad_epu8(g, zero));
    totals[3] = _mm_add_epi64(totals[3], _mm_sad_epu8(t, zero));
  }
  const BaseCounts tail = kScalar.countBases(src + i, n - i);
  std::uint32_t sums[4];
  for (int s = 0; s < 4; ++s) {
    // Both 64-bit halves, modulo 2^32 like the scalar counters.
    const __m128i both = _mm_add_epi64(totals[s], _mm_unpackhi_epi64(totals[s], totals[s]));
    sums[s] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(both));
  }
  return CombineCounts(sums, tail, n);
}

SEQ_SSSE3 std::size_t CharsToNums(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  const LetterTables tables;
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i codes = LetterCodes(Load(src + i), tables);
    // A block with a rejected byte is left to the scalar loop, which writes
    // the codes before that byte and stops there.
    if (Mask(_mm_cmpeq_epi8(codes, _mm_setzero_si128())) != 0) break;
    Store(dst + i, codes);
  }
  return i + kScalar.charsToNums(src + i, n - i, dst + i);
}

SEQ_SSSE3 void CodonNumbers(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  const __m128i times1 = Load(kDigitTimes1.data());
  const __m128i times4 = Load(kDigitTimes4.data());
  const __m128i times16 = Load(kDigitTimes16.data());
  const __m128i sixteen = Bytes(16);
  std::size_t k = 0;
  // The third load reads src[k + 2 .. k + 17], so k + 18 <= n.
  for (; k + 18 <= n; k += 16) {
    const __m128i x = Load(src + k);
    const __m128i number = _mm_or_si128(
        _mm_or_si128(_mm_shuffle_epi8(times1, _mm_min_epu8(x, sixteen)),
                     _mm_shuffle_epi8(times4, _mm_min_epu8(Load(src + k + 1), sixteen))),
        _mm_shuffle_epi8(times16, _mm_min_epu8(Load(src + k + 2), sixteen)));
    // kNoDigitFlag is bit 7, the sign: take the marker x | 0x80 there.
    const __m128i missing = _mm_cmpgt_epi8(_mm_setzero_si128(), number);
    const __m128i marker = _mm_or_si128(x, Bytes(0x80));
    Store(dst + k, _mm_or_si128(_mm_and_si128(missing, marker), _mm_andnot_si128(missing, number)));
  }
  // The scalar loop writes the positions k .. n - 3.
  if (k + 2 < n) kScalar.codonNumbers(src + k, n - k, dst + k);
}

SEQ_SSSE3 void CodonNames(const std::uint8_t* src, std::size_t codons, const NameBytes* names, char* dst) noexcept {
  const std::size_t done = CodonNamesBy8(src, codons, names, dst);
  kScalar.codonNames(src + 3 * done, codons - done, names, dst + 3 * done);
}

}  // namespace

const Kernels kSsse3 = {"ssse3",     Supported,   Reverse,     ReverseComplement, NumsToChars, DnaFilter,
                        LetterFilter, CountBases, CharsToNums, CodonNumbers, CodonNames};

}  // namespace seq::simd

#endif  // SEQ_SIMD_X86
