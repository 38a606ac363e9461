// AVX2 kernels: the SSSE3 ones on 32 bytes at a time. pshufb looks up within
// each 16-byte lane, so every 16-entry table is broadcast to both lanes, and
// the filters pack each lane with the 16-byte Pack. Whatever is left over
// after the last whole vector goes to the scalar reference. Equivalent to the
// loops listed at the top of x86.cpp.
// Each function carries its own target attribute, so nothing else in the
// build assumes AVX2; the kernels are picked only after a CPU check, which
// also tells whether the system saves the 32-byte registers.
#include "sequence/core/simd/x86.h"

#if SEQ_SIMD_X86

#include "sequence/core/simd/x86_helpers.h"

namespace seq::simd {
namespace {

#define SEQ_AVX2 __attribute__((target("avx2")))

using namespace x86;

SEQ_AVX2 __m256i Load32(const void* p) noexcept { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
SEQ_AVX2 void Store32(void* p, __m256i v) noexcept { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
SEQ_AVX2 __m256i Bytes32(int b) noexcept { return _mm256_set1_epi8(static_cast<char>(b)); }
SEQ_AVX2 __m256i Table32(const Table16& table) noexcept { return _mm256_broadcastsi128_si256(Load(table.data())); }
SEQ_AVX2 unsigned Mask32(__m256i v) noexcept { return static_cast<unsigned>(_mm256_movemask_epi8(v)); }
SEQ_AVX2 __m128i Low(__m256i v) noexcept { return _mm256_castsi256_si128(v); }
SEQ_AVX2 __m128i High(__m256i v) noexcept { return _mm256_extracti128_si256(v, 1); }

// Reverses 32 bytes: each lane in itself, then the two lanes.
SEQ_AVX2 __m256i Reversed(__m256i v, __m256i laneMask) noexcept {
  return _mm256_permute4x64_epi64(_mm256_shuffle_epi8(v, laneMask), 0x4E);
}

// The letter rule on 32 bytes, as LetterCodes does on 16.
struct LetterTables32 {
  __m256i row4, row5;
  SEQ_AVX2 LetterTables32() noexcept : row4(Table32(kCodeOfRow4)), row5(Table32(kCodeOfRow5)) {}
};
SEQ_AVX2 __m256i LetterCodes32(__m256i v, const LetterTables32& t) noexcept {
  const __m256i upper = _mm256_and_si256(v, Bytes32(0xDF));
  const __m256i bias = Bytes32(0x70);
  const __m256i c4 = _mm256_shuffle_epi8(t.row4, _mm256_adds_epu8(_mm256_xor_si256(upper, Bytes32(0x40)), bias));
  const __m256i c5 = _mm256_shuffle_epi8(t.row5, _mm256_adds_epu8(_mm256_xor_si256(upper, Bytes32(0x50)), bias));
  const __m256i gap = _mm256_and_si256(_mm256_cmpeq_epi8(v, Bytes32(kGap)), Bytes32(LetterToCode('N')));
  return _mm256_or_si256(_mm256_or_si256(c4, c5), gap);
}

// Rejected on 32 bytes: 0xFF where the letter rule rejects the byte.
struct AcceptTables32 {
  __m256i inRow, rowBit;
  SEQ_AVX2 AcceptTables32() noexcept : inRow(Table32(kAcceptedInRow)), rowBit(Table32(kRowBit)) {}
};
SEQ_AVX2 __m256i Rejected32(__m256i v, const AcceptTables32& t) noexcept {
  const __m256i low = Bytes32(0x0F);
  const __m256i row = _mm256_and_si256(_mm256_srli_epi16(v, 4), low);
  const __m256i shared =
      _mm256_and_si256(_mm256_shuffle_epi8(t.rowBit, row), _mm256_shuffle_epi8(t.inRow, _mm256_and_si256(v, low)));
  return _mm256_cmpeq_epi8(shared, _mm256_setzero_si256());
}

SEQ_AVX2 std::uint8_t* Pack32(__m256i v, unsigned keep, std::uint8_t* out) noexcept {
  out = Pack(Low(v), keep & 0xFFFFu, out);
  return Pack(High(v), keep >> 16, out);
}

bool Supported() noexcept {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

SEQ_AVX2 void Reverse(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  const __m256i mask = _mm256_broadcastsi128_si256(ReverseMask());
  std::size_t k = 0;
  for (; k + 32 <= n; k += 32) Store32(dst + k, Reversed(Load32(src + n - k - 32), mask));
  kScalar.reverse(src, n - k, dst + k);
}

SEQ_AVX2 void ReverseComplement(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  const __m256i mask = _mm256_broadcastsi128_si256(ReverseMask());
  const __m256i table = Table32(kComplement);
  const __m256i low = Bytes32(0x0F);
  std::size_t k = 0;
  for (; k + 32 <= n; k += 32) {
    const __m256i v = Reversed(Load32(src + n - k - 32), mask);
    Store32(dst + k, _mm256_shuffle_epi8(table, _mm256_and_si256(v, low)));
  }
  kScalar.reverseComplement(src, n - k, dst + k);
}

SEQ_AVX2 bool NumsToChars(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  const __m256i letters = _mm256_broadcastsi128_si256(Load(kCodeToLetter));
  const __m256i low = Bytes32(0x0F);
  // b - 1 as a byte lies in 0..14 exactly for the codes 1..15.
  const __m256i one = Bytes32(1), fourteen = Bytes32(14);
  __m256i bad = _mm256_setzero_si256();  // nonzero in each lane that met a byte outside 1..15
  std::size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    const __m256i v = Load32(src + i);
    Store32(dst + i, _mm256_shuffle_epi8(letters, _mm256_and_si256(v, low)));
    bad = _mm256_or_si256(bad, _mm256_subs_epu8(_mm256_sub_epi8(v, one), fourteen));
  }
  const bool tailOk = kScalar.numsToChars(src + i, n - i, dst + i);
  return tailOk && _mm256_testz_si256(bad, bad) != 0;
}

SEQ_AVX2 std::size_t DnaFilter(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  const AcceptTables32 tables;
  std::uint8_t* out = dst;
  std::size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    const __m256i v = Load32(src + i);
    out = Pack32(v, ~Mask32(Rejected32(v, tables)), out);
  }
  const auto written = static_cast<std::size_t>(out - dst);
  return written + kScalar.dnaFilter(src + i, n - i, out);
}

SEQ_AVX2 std::size_t LetterFilter(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  std::uint8_t* out = dst;
  std::size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    const __m256i v = Load32(src + i);
    // As in the SSSE3 kernel: lower-case, then 'a'..'z' moved to -128..-103.
    const __m256i lower = _mm256_or_si256(v, Bytes32(0x20));
    const __m256i letter = _mm256_cmpgt_epi8(Bytes32(-128 + 26), _mm256_add_epi8(lower, Bytes32(0x80 - 'a')));
    const __m256i gap = _mm256_cmpeq_epi8(v, Bytes32(kGap));
    const __m256i bytes = _mm256_or_si256(_mm256_and_si256(letter, lower), _mm256_and_si256(gap, Bytes32('x')));
    out = Pack32(bytes, Mask32(_mm256_or_si256(letter, gap)), out);
  }
  const auto written = static_cast<std::size_t>(out - dst);
  return written + kScalar.letterFilter(src + i, n - i, out);
}

SEQ_AVX2 BaseCounts CountBases(const std::uint8_t* src, std::size_t n) noexcept {
  // Per-lane byte counters, summed into 64-bit totals by psadbw before any
  // of them can reach 256.
  const __m256i zero = _mm256_setzero_si256();
  __m256i totals[4] = {zero, zero, zero, zero};
  std::size_t i = 0;
  while (i + 32 <= n) {
    __m256i a = zero, c = zero, g = zero, t = zero;
    const std::size_t end = i + 255 * 32 <= n ? i + 255 * 32 : n;
    for (; i + 32 <= end; i += 32) {
      const __m256i upper = _mm256_and_si256(Load32(src + i), Bytes32(0xDF));
      a = _mm256_sub_epi8(a, _mm256_cmpeq_epi8(upper, Bytes32('A')));
      c = _mm256_sub_epi8(c, _mm256_cmpeq_epi8(upper, Bytes32('C')));
      g = _mm256_sub_epi8(g, _mm256_cmpeq_epi8(upper, Bytes32('G')));
      t = _mm256_sub_epi8(
          t, _mm256_or_si256(_mm256_cmpeq_epi8(upper, Bytes32('T')), _mm256_cmpeq_epi8(upper, Bytes32('U'))));
    }
    totals[0] = _mm256_add_epi64(totals[0], _mm256_sad_epu8(a, zero));
    totals[1] = _mm256_add_epi64(totals[1], _mm256_sad_epu8(c, zero));
    totals[2] = _mm256_add_epi64(totals[2], _mm256_sad_epu8(g, zero));
    totals[3] = _mm256_add_epi64(totals[3], _mm256_sad_epu8(t, zero));
  }
  const BaseCounts tail = kScalar.countBases(src + i, n - i);
  std::uint32_t sums[4];
  for (int s = 0; s < 4; ++s) {
    // All four 64-bit parts, modulo 2^32 like the scalar counters.
    const __m128i two = _mm_add_epi64(Low(totals[s]), High(totals[s]));
    sums[s] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_add_epi64(two, _mm_unpackhi_epi64(two, two))));
  }
  return CombineCounts(sums, tail, n);
}

SEQ_AVX2 std::size_t CharsToNums(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  const LetterTables32 tables;
  std::size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    const __m256i codes = LetterCodes32(Load32(src + i), tables);
    // A block with a rejected byte is left to the scalar loop, which writes
    // the codes before that byte and stops there.
    if (Mask32(_mm256_cmpeq_epi8(codes, _mm256_setzero_si256())) != 0) break;
    Store32(dst + i, codes);
  }
  return i + kScalar.charsToNums(src + i, n - i, dst + i);
}

SEQ_AVX2 void CodonNumbers(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  const __m256i times1 = Table32(kDigitTimes1);
  const __m256i times4 = Table32(kDigitTimes4);
  const __m256i times16 = Table32(kDigitTimes16);
  const __m256i sixteen = Bytes32(16);
  std::size_t k = 0;
  // The third load reads src[k + 2 .. k + 33], so k + 34 <= n.
  for (; k + 34 <= n; k += 32) {
    const __m256i x = Load32(src + k);
    const __m256i number = _mm256_or_si256(
        _mm256_or_si256(_mm256_shuffle_epi8(times1, _mm256_min_epu8(x, sixteen)),
                        _mm256_shuffle_epi8(times4, _mm256_min_epu8(Load32(src + k + 1), sixteen))),
        _mm256_shuffle_epi8(times16, _mm256_min_epu8(Load32(src + k + 2), sixteen)));
    // kNoDigitFlag is bit 7, which is what blendv selects on.
    Store32(dst + k, _mm256_blendv_epi8(number, _mm256_or_si256(x, Bytes32(0x80)), number));
  }
  if (k + 2 < n) kScalar.codonNumbers(src + k, n - k, dst + k);
}

// The SSSE3 loop: its cost is the name moves, which wider vectors do not
// shorten.
SEQ_AVX2 void CodonNames(const std::uint8_t* src, std::size_t codons, const NameBytes* names, char* dst) noexcept {
  const std::size_t done = CodonNamesBy8(src, codons, names, dst);
  kScalar.codonNames(src + 3 * done, codons - done, names, dst + 3 * done);
}

}  // namespace

const Kernels kAvx2 = {"avx2",      Supported,   Reverse,     ReverseComplement, NumsToChars, DnaFilter,
                       LetterFilter, CountBases, CharsToNums, CodonNumbers, CodonNames};

}  // namespace seq::simd

#endif  // SEQ_SIMD_X86
