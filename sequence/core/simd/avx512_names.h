// The AVX-512 codon names, 64 codons a block in 64-byte registers (VBMI):
// the 192 source bytes are split into their first, second and third bases
// with vpermi2b and a masked vpermb each, the bases become the codon's
// table index (16 d0 + 4 d1 + d2) through the digit tables, each character
// of the 64 names is one vpermb of a 64-entry table (NameSet::single), and
// the three characters are woven back into 192 bytes the same way they
// were split. A codon with one base that is no single base is named in the
// registers too: four readings that base allows (kReadingStep, repeating
// one where it allows fewer) are looked up in NameSet::sameAs, and they
// give one name when their least and greatest entries agree, else the
// codon is unnamed; no reading needs a mask of its own. A codon with a zero
// nibble is unnamed and NNN takes its own entry (both past the 64 in
// NameSet::single, so every character is one vpermi2b), so runs of N stay
// in the registers; only a codon of two or three other non-single bases is
// copied from byNibbles after its block is stored. The last codons are
// named as the last whole block of 64, or, in an input of fewer, as one
// block loaded and stored under masks.
// 512-bit registers here: a 64-entry table is one register, so each
// lookup is one vpermb (two tables, one vpermi2b).
// lettersToNames does the same from letters, each 64 of them turned into
// codes by the letter rule as they are loaded (letters64::CodesOf).
// No include guard: avx512.cpp includes it inside its target region, after
// vec_avx512.h, x86_kernels.h and avx512_letters.h.

namespace names64 {

using letters64::Broadcast16;
using letters64::First64;
using letters64::Load64;
using Zmm = __m512i;
using Table64 = std::array<std::uint8_t, 64>;

// Byte c of base r of the 64 codons is byte 3c + r of the 192: from the
// first two vectors by kSplitLow (bit 6 picks the second), from the third
// by kSplitHigh where its entry has bit 7 set (vpermb reads only the low
// six bits; the mask comes from the vector, as a 64-bit constant would go
// through memory in the 32-bit build).
constexpr Table64 SplitLow(unsigned role) noexcept {
  Table64 t{};
  for (unsigned c = 0; c < 64; ++c) t[c] = 3 * c + role < 128 ? static_cast<std::uint8_t>(3 * c + role) : 0;
  return t;
}
constexpr Table64 SplitHigh(unsigned role) noexcept {
  Table64 t{};
  for (unsigned c = 0; c < 64; ++c) t[c] = 3 * c + role >= 128 ? static_cast<std::uint8_t>(0x80 | (3 * c + role - 128)) : 0;
  return t;
}
// Byte q of output vector m is character (64 m + q) % 3 of codon
// (64 m + q) / 3: characters 0 and 1 by kWeaveLow from the first two name
// vectors, character 2 by kWeaveHigh where its entry has bit 7 set.
constexpr Table64 WeaveLow(unsigned part) noexcept {
  Table64 t{};
  for (unsigned q = 0; q < 64; ++q) {
    const unsigned at = 64 * part + q;
    t[q] = at % 3 == 2 ? 0 : static_cast<std::uint8_t>(at / 3 + 64 * (at % 3));
  }
  return t;
}
constexpr Table64 WeaveHigh(unsigned part) noexcept {
  Table64 t{};
  for (unsigned q = 0; q < 64; ++q) {
    const unsigned at = 64 * part + q;
    t[q] = static_cast<std::uint8_t>((at % 3 == 2 ? 0x80 : 0) | at / 3);
  }
  return t;
}

alignas(64) inline constexpr Table64 kSplitLow[3] = {SplitLow(0), SplitLow(1), SplitLow(2)};
alignas(64) inline constexpr Table64 kSplitHigh[3] = {SplitHigh(0), SplitHigh(1), SplitHigh(2)};
alignas(64) inline constexpr Table64 kWeaveLow[3] = {WeaveLow(0), WeaveLow(1), WeaveLow(2)};
alignas(64) inline constexpr Table64 kWeaveHigh[3] = {WeaveHigh(0), WeaveHigh(1), WeaveHigh(2)};
static_assert(kSplitHigh[0][43] == 0x80 + 1 && kSplitHigh[0][42] == 0 && kWeaveHigh[0][2] == 0x80,
              "codon 43 is the first whose first base lies in the third vector");

// table[index & 63] in each byte. Spelled with an all-lanes mask: GCC 12's
// unmasked form merges into an undefined vector and warns.
inline Zmm Permute64(Zmm index, Zmm table) noexcept {
  return _mm512_maskz_permutexvar_epi8(~__mmask64{0}, index, table);
}

// Base `role` of the 64 codons of in[0..2].
inline Zmm BaseOf(const Zmm (&in)[3], unsigned role) noexcept {
  const Zmm high = Load64(&kSplitHigh[role]);
  const Zmm low = _mm512_permutex2var_epi8(in[0], Load64(&kSplitLow[role]), in[1]);
  return _mm512_mask_permutexvar_epi8(low, _mm512_movepi8_mask(high), high, in[2]);
}

// Output vector `part` of the 192 bytes of the names' characters.
inline Zmm WeaveOf(const Zmm (&chars)[3], unsigned part) noexcept {
  const Zmm high = Load64(&kWeaveHigh[part]);
  const Zmm low = _mm512_permutex2var_epi8(chars[0], Load64(&kWeaveLow[part]), chars[1]);
  return _mm512_mask_permutexvar_epi8(low, _mm512_movepi8_mask(high), high, chars[2]);
}

// A base code's digit placed at its place in the table index, as the
// codon numbers' tables (x86_tables.h) but first base times 16: bit 7 marks
// a code that is no single base and bit 6 the zero code, which has no
// reading at all.
constexpr x86::Table16 IndexDigits(unsigned weight) noexcept {
  x86::Table16 table{};
  for (unsigned c = 0; c < 16; ++c)
    table[c] = kBaseDigit[c] == kNoDigit ? static_cast<std::uint8_t>(c == 0 ? 0xC0 : 0x80)
                                         : static_cast<std::uint8_t>(kBaseDigit[c] * weight);
  return table;
}
inline constexpr x86::Table16 kIndexDigits[3] = {IndexDigits(16), IndexDigits(4), IndexDigits(1)};

// kReadingStep[d][16 p + c]: what reading d of base code c at place p
// (first base 0) adds to a table index: its digit times 16, 4 or 1, the
// digit being d when c allows it and c's lowest one otherwise, so that the
// four readings are each one that c allows (repeats do not change whether
// they agree). Zero for the code 0, which has no reading (its codon is
// unnamed anyway), and past place 2.
constexpr Table64 ReadingStep(unsigned d) noexcept {
  Table64 t{};
  for (unsigned p = 0; p < 3; ++p)
    for (unsigned c = 1; c < 16; ++c) {
      const unsigned digit = (c >> d & 1u) != 0 ? d : static_cast<unsigned>(__builtin_ctz(c));
      t[16 * p + c] = static_cast<std::uint8_t>(digit << (4 - 2 * p));
    }
  return t;
}
alignas(64) inline constexpr Table64 kReadingStep[4] = {ReadingStep(0), ReadingStep(1), ReadingStep(2), ReadingStep(3)};

// The names of the 64 codons of in (bytes already cut to their low
// nibbles) into chars; returns the lanes whose codon holds two or three
// non-single bases, none of them zero, and is not NNN: those are left to
// byNibbles.
inline __mmask64 NameBlock(const Zmm (&in)[3], const NameSet* set, Zmm (&chars)[3]) noexcept {
  using letters64::None;
  const Zmm b0 = BaseOf(in, 0), b1 = BaseOf(in, 1), b2 = BaseOf(in, 2);
  const Zmm w0 = _mm512_shuffle_epi8(Broadcast16(kIndexDigits[0]), b0);
  const Zmm w1 = _mm512_shuffle_epi8(Broadcast16(kIndexDigits[1]), b1);
  const Zmm w2 = _mm512_shuffle_epi8(Broadcast16(kIndexDigits[2]), b2);
  const Zmm flagged = _mm512_ternarylogic_epi32(w0, w1, w2, 0xFE);  // w0 | w1 | w2
  const __mmask64 any = _mm512_movepi8_mask(flagged);
  Zmm index = _mm512_and_si512(flagged, _mm512_set1_epi8(0x3F));
  __mmask64 left = 0;
  if (!None(any)) {
    // Bit 7 of the majority of the three: two or three non-single bases.
    const __mmask64 two = _mm512_movepi8_mask(_mm512_ternarylogic_epi32(w0, w1, w2, 0xE8));
    const __mmask64 one = _kandn_mask64(two, any);
    const __mmask64 zero = _mm512_test_epi8_mask(flagged, _mm512_set1_epi8(0x40));
    const __mmask64 allN =
        _mm512_cmpeq_epi8_mask(_mm512_ternarylogic_epi32(b0, b1, b2, 0x80), _mm512_set1_epi8(15));  // b0 & b1 & b2
    __mmask64 unnamed = zero;
    if (!None(one)) {
      // The non-single base and its place p as the key 16 p + base: each
      // kReadingStep[d] gives the amount its d-th allowed reading adds to
      // index (which holds 0 for its digit), so every reading looked up is
      // one the base allows.
      const __mmask64 n0 = _mm512_movepi8_mask(w0), n1 = _mm512_movepi8_mask(w1);
      const Zmm key = _mm512_mask_mov_epi8(
          _mm512_mask_mov_epi8(_mm512_or_si512(b2, _mm512_set1_epi8(0x20)), n1, _mm512_or_si512(b1, _mm512_set1_epi8(0x10))),
          n0, b0);
      const Zmm sameAs = Load64(set->sameAs);
      Zmm least = Permute64(_mm512_add_epi8(index, Permute64(key, Load64(&kReadingStep[0]))), sameAs);
      Zmm greatest = least;
      for (int d = 1; d < 4; ++d) {
        const Zmm same = Permute64(_mm512_add_epi8(index, Permute64(key, Load64(&kReadingStep[d]))), sameAs);
        least = _mm512_min_epu8(least, same);
        greatest = _mm512_max_epu8(greatest, same);
      }
      const __mmask64 agree = _mm512_mask_cmpeq_epi8_mask(one, least, greatest);
      index = _mm512_mask_mov_epi8(index, agree, least);
      unnamed = _kor_mask64(unnamed, _kandn_mask64(agree, one));
    }
    // The two names past the 64 in the characters' tables.
    index = _mm512_mask_mov_epi8(index, unnamed, _mm512_set1_epi8(static_cast<char>(kUnnamedEntry)));
    index = _mm512_mask_mov_epi8(index, allN, _mm512_set1_epi8(static_cast<char>(kAllNEntry)));
    left = _kandn_mask64(_kor_mask64(zero, allN), two);
  }
  for (unsigned j = 0; j < 3; ++j)
    chars[j] = _mm512_permutex2var_epi8(Load64(set->single[j]), index, Load64(set->single[j] + 64));
  return left;
}

// The codons of `lanes` (a mask over the block from src), from byNibbles;
// src holds codes, or letters when `letters`.
inline void NameLeft(__mmask64 lanes, const std::uint8_t* src, bool letters, const NameSet* set, char* dst) noexcept {
  const letters64::MaskHalves halves = letters64::HalvesOf(lanes);
  for (unsigned half = 0; half < 2; ++half)
    for (std::uint32_t bits = halves.half[half]; bits != 0; bits &= bits - 1) {
      const std::size_t c = 32 * half + static_cast<std::size_t>(__builtin_ctz(bits));
      const std::uint8_t* codon = src + 3 * c;
      const std::uint8_t* code = letters64::kCodeOfByte;
      unsigned nibble[3];
      for (unsigned r = 0; r < 3; ++r) nibble[r] = letters ? (codon[r] < 128 ? code[codon[r]] : 0u) : codon[r] & 15u;
      // NibbleIndex, spelled here: a function from outside the target
      // region would not inline.
      const std::size_t index = nibble[0] << 8 | nibble[1] << 4 | nibble[2];
      std::memcpy(dst + 3 * c, static_cast<const void*>(&set->byNibbles[index]), 3);
    }
}

// The codes of 64 loaded bytes: their low nibbles, or when `letters` the
// letter rule's codes, the rejected ones among `loaded` (or all 64 when
// whole) gathered in bad.
inline Zmm CodesOfBlock(Zmm bytes, bool letters, bool whole, __mmask64 loaded, __mmask64& bad) noexcept {
  if (!letters) return _mm512_and_si512(bytes, _mm512_set1_epi8(0x0F));
  const Zmm codes = letters64::CodesOf(bytes);
  const __mmask64 rejected = _mm512_testn_epi8_mask(codes, codes);
  bad = _kor_mask64(bad, whole ? rejected : _kand_mask64(rejected, loaded));
  return codes;
}

// The 64 codons from codon c on: their names at dst + 3c, and in `bad`
// the bytes the letter rule rejects.
inline void NameWholeBlock(const std::uint8_t* src, std::size_t c, const NameSet* set, char* dst, bool letters,
                           __mmask64& bad) noexcept {
  const std::uint8_t* in = src + 3 * c;
  const Zmm bytes[3] = {CodesOfBlock(Load64(in), letters, true, 0, bad),
                        CodesOfBlock(Load64(in + 64), letters, true, 0, bad),
                        CodesOfBlock(Load64(in + 128), letters, true, 0, bad)};
  Zmm chars[3];
  const __mmask64 left = NameBlock(bytes, set, chars);
  char* out = dst + 3 * c;
  for (unsigned m = 0; m < 3; ++m) _mm512_storeu_si512(out + 64 * m, WeaveOf(chars, m));
  if (!letters64::None(left)) NameLeft(left, in, letters, set, out);
}

// The names of the codons at src, of codes or (`letters`) of letters, whose
// codes are checked: false when the letter rule rejects one of them.
inline bool NameCodons(const std::uint8_t* src, std::size_t codons, const NameSet* set, char* dst,
                       bool letters) noexcept {
  __mmask64 bad = 0;
  std::size_t c = 0;
  for (; c + 64 <= codons; c += 64) NameWholeBlock(src, c, set, dst, letters, bad);
  if (c == codons) return letters64::None(bad);
  if (codons >= 64) {
    // The last codons, fewer than 64, as the last whole block of 64, which
    // names the codons it shares with the block before it again, alike:
    // cheaper than the masks of a partial block.
    NameWholeBlock(src, codons - 64, set, dst, letters, bad);
    return letters64::None(bad);
  }
  // Fewer than 64 codons in all: the lanes past them read as 0 and are
  // neither stored nor left to byNibbles.
  const std::size_t bytes = 3 * (codons - c);
  const auto upTo64 = [](std::size_t count) { return count < 64 ? count : std::size_t{64}; };
  const __mmask64 part[3] = {First64(upTo64(bytes)), First64(bytes > 64 ? upTo64(bytes - 64) : 0),
                             First64(bytes > 128 ? bytes - 128 : 0)};
  const std::uint8_t* in = src + 3 * c;
  Zmm parts[3];
  for (unsigned m = 0; m < 3; ++m)
    parts[m] = CodesOfBlock(_mm512_maskz_loadu_epi8(part[m], in + 64 * m), letters, false, part[m], bad);
  Zmm chars[3];
  const __mmask64 left = _kand_mask64(NameBlock(parts, set, chars), First64(codons - c));
  char* out = dst + 3 * c;
  for (unsigned m = 0; m < 3; ++m) _mm512_mask_storeu_epi8(out + 64 * m, part[m], WeaveOf(chars, m));
  if (!letters64::None(left)) NameLeft(left, in, letters, set, out);
  return letters64::None(bad);
}

void CodonNames(const std::uint8_t* src, std::size_t codons, const NameSet* set, char* dst) noexcept {
  NameCodons(src, codons, set, dst, false);
}

bool LettersToNames(const std::uint8_t* src, std::size_t codons, const NameSet* set, char* dst) noexcept {
  return NameCodons(src, codons, set, dst, true);
}

}  // namespace names64
