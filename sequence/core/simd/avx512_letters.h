// The AVX-512 kernels of the letter rule, 64 bytes a block: the rule over
// the bytes 0..127 is a 128-entry table in two 64-byte registers, so the
// codes of a block are one vpermi2b, zero where the byte is rejected or has
// bit 7 set. The letters are checked and converted as they are loaded:
// charsToNums stores the codes up to the first rejected byte, dnaFilter
// packs the accepted bytes with vpcompressb, and lettersToNumbers gives the
// codon numbers of the codes straight away, the second and third bases of
// each position taken from this block's codes and the next one's with
// vpermi2b. The last, partial block is loaded and stored under masks.
// No include guard: avx512.cpp includes it inside its target region, before
// avx512_names.h, which names codons from letters with CodesOf.

namespace letters64 {

using Zmm = __m512i;

inline Zmm Load64(const void* p) noexcept { return _mm512_loadu_si512(p); }
inline __mmask64 First64(std::size_t count) noexcept {
  return count >= 64 ? ~__mmask64{0} : static_cast<__mmask64>((std::uint64_t{1} << count) - 1u);
}
inline Zmm Broadcast16(const x86::Table16& t) noexcept {
  return _mm512_maskz_broadcast_i32x4(0xFFFF, _mm_loadu_si128(static_cast<const __m128i*>(static_cast<const void*>(&t))));
}

// The letter rule on the bytes 0..127, read through a plain pointer
// (target.h); every byte from 128 up is rejected.
alignas(64) inline constexpr std::array<std::uint8_t, 128> kCodeOfByteTable = [] {
  std::array<std::uint8_t, 128> table{};
  for (std::size_t b = 0; b < table.size(); ++b) table[b] = kByteToCode[b];
  return table;
}();
inline constexpr const std::uint8_t* kCodeOfByte = &kCodeOfByteTable[0];
static_assert([] {
  for (std::size_t b = 128; b < 256; ++b)
    if (kByteToCode[b] != 0) return false;
  return true;
}(), "no byte from 128 up is accepted");

// The letter rule on 64 bytes: the codes, 0 where a byte is rejected.
inline Zmm CodesOf(Zmm bytes) noexcept {
  return _mm512_maskz_permutex2var_epi8(~_mm512_movepi8_mask(bytes), Load64(kCodeOfByte), bytes,
                                        Load64(kCodeOfByte + 64));
}
// The first count bytes at p (all 64 when count >= 64), zeros after them.
inline Zmm LoadUpTo(const std::uint8_t* p, std::size_t count) noexcept {
  return count >= 64 ? Load64(p) : _mm512_maskz_loadu_epi8(First64(count), p);
}
inline void StoreUpTo(std::uint8_t* p, std::size_t count, Zmm v) noexcept {
  if (count >= 64) return _mm512_storeu_si512(p, v);
  _mm512_mask_storeu_epi8(p, First64(count), v);
}
inline std::size_t PopCount64(__mmask64 m) noexcept {
  return static_cast<std::size_t>(__builtin_popcountll(static_cast<unsigned long long>(m)));
}
// The lowest set bit of m (not 0), in two 32-bit halves: the 32-bit build
// would call libgcc for a 64-bit count.
inline std::size_t LowestBit64(__mmask64 m) noexcept {
  const auto low = static_cast<std::uint32_t>(m);
  return low != 0 ? static_cast<std::size_t>(__builtin_ctz(low))
                  : 32 + static_cast<std::size_t>(__builtin_ctz(static_cast<std::uint32_t>(m >> 32)));
}

std::size_t CharsToNums(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  for (std::size_t i = 0; i < n; i += 64) {
    const std::size_t rest = n - i;
    const Zmm codes = CodesOf(LoadUpTo(src + i, rest));
    const __mmask64 rejected = _mm512_testn_epi8_mask(codes, codes) & First64(rest);
    if (rejected != 0) {
      const std::size_t stop = LowestBit64(rejected);
      _mm512_mask_storeu_epi8(dst + i, First64(stop), codes);
      return i + stop;
    }
    StoreUpTo(dst + i, rest, codes);
  }
  return n;
}

std::size_t DnaFilter(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  std::uint8_t* out = dst;
  for (std::size_t i = 0; i < n; i += 64) {
    const std::size_t rest = n - i;
    const Zmm bytes = LoadUpTo(src + i, rest);
    const Zmm codes = CodesOf(bytes);
    const __mmask64 keep = _mm512_test_epi8_mask(codes, codes);
    if (rest >= 64) {
      // A block of bases only is stored whole; the compress would only
      // lengthen the chain to the next store.
      _mm512_storeu_si512(out, keep == ~__mmask64{0} ? bytes : _mm512_maskz_compress_epi8(keep, bytes));
      out += PopCount64(keep);
    } else {
      const std::size_t kept = PopCount64(keep);
      _mm512_mask_storeu_epi8(out, First64(kept), _mm512_maskz_compress_epi8(keep, bytes));
      out += kept;
    }
  }
  return static_cast<std::size_t>(out - dst);
}

// The codon numbers of the 64 positions whose first codes are x, with the
// next 64 codes after them in next.
inline Zmm NumbersOf(Zmm x, Zmm next) noexcept {
  const Zmm ramp = _mm512_set_epi8(63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43,
                                   42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22,
                                   21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  const Zmm one = _mm512_set1_epi8(1);
  const Zmm y = _mm512_permutex2var_epi8(x, _mm512_add_epi8(ramp, one), next);
  const Zmm z = _mm512_permutex2var_epi8(x, _mm512_add_epi8(ramp, _mm512_add_epi8(one, one)), next);
  const Zmm number =
      _mm512_or_si512(_mm512_or_si512(_mm512_shuffle_epi8(Broadcast16(x86::kDigitTimes1), x),
                                      _mm512_shuffle_epi8(Broadcast16(x86::kDigitTimes4), y)),
                      _mm512_shuffle_epi8(Broadcast16(x86::kDigitTimes16), z));
  // kNoDigitFlag is bit 7: the marker x | kCodonMarker there.
  return _mm512_mask_mov_epi8(number, _mm512_movepi8_mask(number),
                              _mm512_or_si512(x, _mm512_set1_epi8(static_cast<char>(kCodonMarker))));
}

bool LettersToNumbers(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  Zmm codes = CodesOf(LoadUpTo(src, n));
  __mmask64 bad = _mm512_testn_epi8_mask(codes, codes) & First64(n);
  // Positions i .. i + 63 of those below n - 2, from this block's codes and
  // the next one's (zeros past the end).
  for (std::size_t i = 0; i + 2 < n; i += 64) {
    Zmm next = _mm512_setzero_si512();
    if (i + 64 < n) {
      next = CodesOf(LoadUpTo(src + i + 64, n - i - 64));
      bad |= _mm512_testn_epi8_mask(next, next) & First64(n - i - 64);
    }
    StoreUpTo(dst + i, n - 2 - i, NumbersOf(codes, next));
    codes = next;
  }
  return bad == 0;
}

}  // namespace letters64
