// The AVX-512 kernels of the letter rule, 64 bytes a block: the rule over
// the bytes 0..127 is a 128-entry table in two 64-byte registers, so the
// codes of a block are one vpermi2b, zero where the byte is rejected or has
// bit 7 set. The letters are checked and converted as they are loaded:
// charsToNums stores the codes up to the first rejected byte, dnaFilter
// packs the accepted bytes with vpcompressb (and letterFilter the letters
// and gaps, by two compares), and lettersToNumbers gives the
// codon numbers of the codes straight away, the second and third bases of
// each position taken from this block's codes and the next one's with
// vpermi2b, as codonNumbers does from codes. The last, partial block is
// loaded and stored under masks.
// No include guard: avx512.cpp includes it inside its target region, before
// avx512_names.h, which names codons from letters with CodesOf.

namespace letters64 {

using Zmm = __m512i;

// The 32-bit build has no move of a 64-bit mask between a k register and
// the general registers: a mask made there goes through memory, and loading
// it back from two 32-bit stores stalls. So masks are combined and tested
// only in k registers (the _k*_mask64 operations), masks of the first lanes
// are loaded from a table, and a mask is read out only by a 64-bit store,
// whose halves load without a stall.
inline Zmm Load64(const void* p) noexcept { return _mm512_loadu_si512(p); }

alignas(8) inline constexpr std::array<std::uint64_t, 65> kFirstLanes = [] {
  std::array<std::uint64_t, 65> table{};
  for (std::size_t count = 0; count < 64; ++count) table[count] = (std::uint64_t{1} << count) - 1u;
  table[64] = ~std::uint64_t{0};
  return table;
}();
inline constexpr const std::uint64_t* kFirstLanesWords = &kFirstLanes[0];
// The mask of the first count lanes, count <= 64. Whole blocks use the
// unmasked loads and stores instead: a clamped count made GCC build the
// mask in memory from two words, which stalls.
inline __mmask64 First64(std::size_t count) noexcept {
  return _load_mask64(const_cast<__mmask64*>(static_cast<const __mmask64*>(static_cast<const void*>(kFirstLanesWords + count))));
}
inline bool None(__mmask64 m) noexcept { return _kortestz_mask64_u8(m, m) != 0; }
inline bool All(__mmask64 m) noexcept { return _kortestc_mask64_u8(m, m) != 0; }
// The two 32-bit halves of m, low first.
struct MaskHalves {
  std::uint32_t half[2];
};
inline MaskHalves HalvesOf(__mmask64 m) noexcept {
  MaskHalves h;
  _store_mask64(static_cast<__mmask64*>(static_cast<void*>(h.half)), m);
  return h;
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
  return _mm512_maskz_permutex2var_epi8(_mm512_cmpge_epi8_mask(bytes, _mm512_setzero_si512()), Load64(kCodeOfByte),
                                        bytes, Load64(kCodeOfByte + 64));
}
// The first count bytes at p (all 64 from 64 up), zeros after them.
inline Zmm LoadUpTo(const std::uint8_t* p, std::size_t count) noexcept {
  return count >= 64 ? Load64(p) : _mm512_maskz_loadu_epi8(First64(count), p);
}
inline void StoreUpTo(std::uint8_t* p, std::size_t count, Zmm v) noexcept {
  if (count >= 64) return _mm512_storeu_si512(p, v);
  _mm512_mask_storeu_epi8(p, First64(count), v);
}
inline std::size_t PopCount64(__mmask64 m) noexcept {
  const MaskHalves h = HalvesOf(m);
  return static_cast<std::size_t>(__builtin_popcount(h.half[0]) + __builtin_popcount(h.half[1]));
}
// The lowest set bit of m (not 0).
inline std::size_t LowestBit64(__mmask64 m) noexcept {
  const MaskHalves h = HalvesOf(m);
  return h.half[0] != 0 ? static_cast<std::size_t>(__builtin_ctz(h.half[0]))
                        : 32 + static_cast<std::size_t>(__builtin_ctz(h.half[1]));
}

std::size_t CharsToNums(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  std::size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    const Zmm codes = CodesOf(Load64(src + i));
    const __mmask64 rejected = _mm512_testn_epi8_mask(codes, codes);
    if (!None(rejected)) {
      const std::size_t stop = LowestBit64(rejected);
      _mm512_mask_storeu_epi8(dst + i, First64(stop), codes);
      return i + stop;
    }
    _mm512_storeu_si512(dst + i, codes);
  }
  if (i == n) return n;
  // The last bytes: the lanes past n read as 0, which is rejected, so the
  // first rejected lane is at most n - i.
  const Zmm codes = CodesOf(_mm512_maskz_loadu_epi8(First64(n - i), src + i));
  const std::size_t stop = LowestBit64(_mm512_testn_epi8_mask(codes, codes));
  _mm512_mask_storeu_epi8(dst + i, First64(stop), codes);
  return i + stop;
}

// The kept lanes of bytes packed at out; the place after them. A whole
// block (rest >= 64) stores 64 bytes, the junk past the kept ones for the
// next block to overwrite, and a block kept whole is stored as it is: the
// compress would only lengthen the chain to the next store. A last block
// writes only its kept bytes.
inline std::uint8_t* KeepWhole(Zmm bytes, __mmask64 keep, std::uint8_t* out) noexcept {
  if (All(keep)) {
    _mm512_storeu_si512(out, bytes);
    return out + 64;
  }
  _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(keep, bytes));
  return out + PopCount64(keep);
}
inline std::uint8_t* KeepLast(Zmm bytes, __mmask64 keep, std::uint8_t* out) noexcept {
  const std::size_t kept = PopCount64(keep);
  _mm512_mask_storeu_epi8(out, First64(kept), _mm512_maskz_compress_epi8(keep, bytes));
  return out + kept;
}

// The filters over whole blocks, two a step while two remain (a pair whose
// lanes are all kept, as in sequence text, told by one mask test: 14 to 18%
// faster than a block a step), then the last bytes under a mask; KeepOf(v)
// gives the bytes to write for v and, in its second argument, which lanes.
// (Named functions, not lambdas: a lambda's body is not compiled for the
// target region's instruction set.)
template <Zmm (*KeepOf)(Zmm, __mmask64&)>
std::size_t Filter(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  std::uint8_t* out = dst;
  std::size_t i = 0;
  for (; i + 128 <= n; i += 128) {
    __mmask64 keep, keep2;
    const Zmm bytes = KeepOf(Load64(src + i), keep), bytes2 = KeepOf(Load64(src + i + 64), keep2);
    if (All(_kand_mask64(keep, keep2))) {
      _mm512_storeu_si512(out, bytes);
      _mm512_storeu_si512(out + 64, bytes2);
      out += 128;
    } else {
      out = KeepWhole(bytes, keep, out);
      out = KeepWhole(bytes2, keep2, out);
    }
  }
  for (; i + 64 <= n; i += 64) {
    __mmask64 keep;
    const Zmm bytes = KeepOf(Load64(src + i), keep);
    out = KeepWhole(bytes, keep, out);
  }
  if (i < n) {
    __mmask64 keep;
    const Zmm bytes = KeepOf(_mm512_maskz_loadu_epi8(First64(n - i), src + i), keep);
    out = KeepLast(bytes, keep, out);
  }
  return static_cast<std::size_t>(out - dst);
}

// The accepted bytes as they are; the lanes past n read as 0, rejected.
inline Zmm AcceptedBytes(Zmm bytes, __mmask64& keep) noexcept {
  const Zmm codes = CodesOf(bytes);
  keep = _mm512_test_epi8_mask(codes, codes);
  return bytes;
}
std::size_t DnaFilter(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  return Filter<AcceptedBytes>(src, n, dst);
}

// Every letter lower-cased and "x" for each gap: setting bit 5 lower-cases a
// letter, which then lies in 'a'..'z'; the lanes past n read as 0, neither.
inline Zmm LetterBytes(Zmm bytes, __mmask64& keep) noexcept {
  const Zmm lower = _mm512_or_si512(bytes, _mm512_set1_epi8(0x20));
  const __mmask64 letter = _mm512_cmplt_epu8_mask(_mm512_sub_epi8(lower, _mm512_set1_epi8('a')), _mm512_set1_epi8(26));
  const __mmask64 gap = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(kGap));
  keep = _kor_mask64(letter, gap);
  return _mm512_mask_mov_epi8(lower, gap, _mm512_set1_epi8('x'));
}
std::size_t LetterFilter(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  return Filter<LetterBytes>(src, n, dst);
}

// The codon numbers of the 64 positions whose first bytes are x, with the
// next 64 bytes after them in next. A byte of 16 or more reads entry 0 of
// the digit tables, which has no digit either; codes (kCodes, from
// letters) are below 16 and need no minimum. kNoDigitFlag is every bit, so
// the three entries' OR (one vpternlog) is at least the marker
// x | kCodonMarker wherever a byte has no digit, and the minimum with the
// marker takes it there.
template <bool kCodes>
inline Zmm NumbersOf(Zmm x, Zmm next) noexcept {
  const Zmm ramp = _mm512_set_epi8(63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43,
                                   42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22,
                                   21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  const Zmm one = _mm512_set1_epi8(1);
  Zmm y = _mm512_permutex2var_epi8(x, _mm512_add_epi8(ramp, one), next);
  Zmm z = _mm512_permutex2var_epi8(x, _mm512_add_epi8(ramp, _mm512_add_epi8(one, one)), next);
  Zmm first = x;
  if constexpr (!kCodes) {
    const Zmm sixteen = _mm512_set1_epi8(16);
    first = _mm512_min_epu8(x, sixteen);
    y = _mm512_min_epu8(y, sixteen);
    z = _mm512_min_epu8(z, sixteen);
  }
  const Zmm number = _mm512_ternarylogic_epi32(_mm512_shuffle_epi8(Broadcast16(x86::kDigitTimes1), first),
                                               _mm512_shuffle_epi8(Broadcast16(x86::kDigitTimes4), y),
                                               _mm512_shuffle_epi8(Broadcast16(x86::kDigitTimes16), z), 0xFE);
  return _mm512_min_epu8(number, _mm512_or_si512(x, _mm512_set1_epi8(static_cast<char>(kCodonMarker))));
}

// The rejected lanes among the first count (all 64 from 64 up) of codes.
inline __mmask64 RejectedOf(Zmm codes, std::size_t count) noexcept {
  const __mmask64 rejected = _mm512_testn_epi8_mask(codes, codes);
  return count >= 64 ? rejected : _kand_mask64(rejected, First64(count));
}

// The codon numbers of the n bytes at src: of their codes by the letter
// rule when `letters` (then true when it accepts all n), else of the bytes
// as they are (then always true).
template <bool letters>
inline bool Numbers(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  Zmm bytes = LoadUpTo(src, n);
  __mmask64 bad = First64(0);
  if constexpr (letters) {
    bytes = CodesOf(bytes);
    bad = RejectedOf(bytes, n);
  }
  std::size_t i = 0;
  // Whole blocks with a whole block after them: positions i .. i + 63.
  for (; i + 128 <= n; i += 64) {
    Zmm next = Load64(src + i + 64);
    if constexpr (letters) {
      next = CodesOf(next);
      bad = _kor_mask64(bad, _mm512_testn_epi8_mask(next, next));
    }
    _mm512_storeu_si512(dst + i, NumbersOf<letters>(bytes, next));
    bytes = next;
  }
  // The rest of the positions below n - 2, from this block's bytes and the
  // next one's (zeros past the end).
  for (; i + 2 < n; i += 64) {
    Zmm next = _mm512_setzero_si512();
    if (i + 64 < n) {
      next = LoadUpTo(src + i + 64, n - i - 64);
      if constexpr (letters) {
        next = CodesOf(next);
        bad = _kor_mask64(bad, RejectedOf(next, n - i - 64));
      }
    }
    StoreUpTo(dst + i, n - 2 - i, NumbersOf<letters>(bytes, next));
    bytes = next;
  }
  return None(bad);
}

bool LettersToNumbers(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  return Numbers<true>(src, n, dst);
}

// The same from base codes, every byte value as it is.
void CodonNumbers(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept { Numbers<false>(src, n, dst); }

}  // namespace letters64
