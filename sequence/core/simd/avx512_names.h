// The AVX-512 codon names, 64 codons a block in 64-byte registers (VBMI),
// by the name tables' classes (NameSet): the 192 source bytes are split
// into their first, second and third bases with vpermi2b and a masked
// vpermb each; each base becomes its class at its place (vpshufb of the
// nibble, or for letters one 128-entry vpermi2b that applies the letter
// rule too); the classes at places 1 and 2 give the pair number and that
// with the class at place 0 the name number (a vpermi2b each); and each
// output vector is the name numbers spread to the three bytes of their
// codons (vpermb) plus each byte's character place, looked up in charOf
// (vpermi2b). Every codon goes the same way, of single bases or not, so
// ambiguity codes, zero codes and runs of N cost nothing more and nothing
// branches on the data. The last codons are named as the last whole block
// of 64, or, in an input of fewer, as one block loaded and stored under
// masks.
// 512-bit registers here: a 64-entry table is one register, so each
// lookup is one vpermb (128 entries, one vpermi2b).
// No include guard: avx512.cpp includes it inside its target region, after
// vec_avx512.h, x86_kernels.h and avx512_letters.h.

namespace names64 {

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
// (64 m + q) / 3: kCodonAt spreads the codons' name numbers to their bytes
// and kCharAt adds each byte's place in charOf.
constexpr Table64 CodonAt(unsigned part) noexcept {
  Table64 t{};
  for (unsigned q = 0; q < 64; ++q) t[q] = static_cast<std::uint8_t>((64 * part + q) / 3);
  return t;
}
constexpr Table64 CharAt(unsigned part) noexcept {
  Table64 t{};
  for (unsigned q = 0; q < 64; ++q) t[q] = static_cast<std::uint8_t>((64 * part + q) % 3 * kNameStride);
  return t;
}

alignas(64) inline constexpr Table64 kSplitLow[3] = {SplitLow(0), SplitLow(1), SplitLow(2)};
alignas(64) inline constexpr Table64 kSplitHigh[3] = {SplitHigh(0), SplitHigh(1), SplitHigh(2)};
alignas(64) inline constexpr Table64 kCodonAt[3] = {CodonAt(0), CodonAt(1), CodonAt(2)};
alignas(64) inline constexpr Table64 kCharAt[3] = {CharAt(0), CharAt(1), CharAt(2)};
static_assert(kSplitHigh[0][43] == 0x80 + 1 && kSplitHigh[0][42] == 0 && kCodonAt[2][63] == 63,
              "codon 43 is the first whose first base lies in the third vector");

// table[index & 63] in each byte. Spelled with an all-lanes mask: GCC 12's
// unmasked form merges into an undefined vector and warns.
inline Zmm Permute64(Zmm index, Zmm table) noexcept {
  return _mm512_maskz_permutexvar_epi8(~__mmask64{0}, index, table);
}
// table[index & 127] in each byte, of a table of 128 bytes.
inline Zmm Permute128(const std::uint8_t* table, Zmm index) noexcept {
  return _mm512_permutex2var_epi8(Load64(table), index, Load64(table + 64));
}

// Base `role` of the 64 codons of in[0..2].
inline Zmm BaseOf(const Zmm (&in)[3], unsigned role) noexcept {
  const Zmm high = Load64(&kSplitHigh[role]);
  const Zmm low = _mm512_permutex2var_epi8(in[0], Load64(&kSplitLow[role]), in[1]);
  return _mm512_mask_permutexvar_epi8(low, _mm512_movepi8_mask(high), high, in[2]);
}

// The name numbers of the 64 codons of in: bytes cut to their low nibbles,
// or when `letters` letters, the lanes whose letters the rule rejects (or
// that have bit 7 set) then gathered in *rejected. Bit 7 of a class and of
// the keys made of it is ignored by the lookups, so a rejected letter only
// gives some name number.
template <bool letters>
inline Zmm NameNumbers(const Zmm (&in)[3], const NameSet* set, __mmask64* rejected) noexcept {
  const Zmm b0 = BaseOf(in, 0), b1 = BaseOf(in, 1), b2 = BaseOf(in, 2);
  Zmm c0, c1, c2;
  if constexpr (letters) {
    c0 = Permute128(set->classOfLetter[0], b0);
    c1 = Permute128(set->classOfLetter[1], b1);
    c2 = Permute128(set->classOfLetter[2], b2);
  } else {
    c0 = _mm512_shuffle_epi8(Load64(set->classOfCode[0]), b0);
    c1 = _mm512_shuffle_epi8(Load64(set->classOfCode[1]), b1);
    c2 = _mm512_shuffle_epi8(Load64(set->classOfCode[2]), b2);
  }
  const Zmm pairKey = _mm512_or_si512(c1, c2);
  const Zmm nameKey = _mm512_or_si512(Permute128(set->pairOf, pairKey), c0);
  if constexpr (letters) {
    const Zmm bytes = _mm512_ternarylogic_epi32(b0, b1, b2, 0xFE);  // b0 | b1 | b2
    *rejected = _mm512_movepi8_mask(_mm512_ternarylogic_epi32(bytes, pairKey, nameKey, 0xFE));
  } else {
    (void)rejected;
  }
  return Permute128(set->nameOf, nameKey);
}

// Output vector `part` of the 192 bytes of the names of 64 codons.
inline Zmm CharsOf(Zmm numbers, const NameSet* set, unsigned part) noexcept {
  return Permute128(set->charOf, _mm512_add_epi8(Permute64(Load64(&kCodonAt[part]), numbers), Load64(&kCharAt[part])));
}

// The loaded bytes as NameNumbers takes them.
template <bool letters>
inline Zmm Prepared(Zmm bytes) noexcept {
  if constexpr (letters) return bytes;
  return _mm512_and_si512(bytes, _mm512_set1_epi8(0x0F));
}

// 64 bytes at p; letters held in a register (Held): each goes to three
// vpermi2b, which overwrite an operand, and GCC would load it again for
// each. Codes go once through an AND first.
template <bool letters>
inline Zmm Loaded(const std::uint8_t* p) noexcept {
  if constexpr (letters) return Held(Load64(p));
  return Load64(p);
}

// The 64 codons from codon c on: their names at dst + 3c, and in `bad`
// the lanes the letter rule rejects.
template <bool letters>
inline void NameWholeBlock(const std::uint8_t* src, std::size_t c, const NameSet* set, char* dst,
                           __mmask64& bad) noexcept {
  const std::uint8_t* in = src + 3 * c;
  const Zmm bytes[3] = {Prepared<letters>(Loaded<letters>(in)), Prepared<letters>(Loaded<letters>(in + 64)),
                        Prepared<letters>(Loaded<letters>(in + 128))};
  __mmask64 rejected;
  const Zmm numbers = NameNumbers<letters>(bytes, set, &rejected);
  if constexpr (letters) bad = _kor_mask64(bad, rejected);
  char* out = dst + 3 * c;
  for (unsigned m = 0; m < 3; ++m) _mm512_storeu_si512(out + 64 * m, CharsOf(numbers, set, m));
}

// The names of the codons at src, of codes or (`letters`) of letters, whose
// codes are checked: false when the letter rule rejects one of them.
template <bool letters>
inline bool NameCodons(const std::uint8_t* src, std::size_t codons, const NameSet* set, char* dst) noexcept {
  // (a mask loaded whole: one built from two 32-bit stores stalls)
  __mmask64 bad = First64(0);
  std::size_t c = 0;
  for (; c + 64 <= codons; c += 64) NameWholeBlock<letters>(src, c, set, dst, bad);
  if (c == codons) return letters64::None(bad);
  if (codons >= 64) {
    // The last codons, fewer than 64, as the last whole block of 64, which
    // names the codons it shares with the block before it again, alike:
    // cheaper than the masks of a partial block.
    NameWholeBlock<letters>(src, codons - 64, set, dst, bad);
    return letters64::None(bad);
  }
  // Fewer than 64 codons in all: the lanes past them read as 0, are not
  // stored, and their rejection is dropped.
  const std::size_t bytes = 3 * (codons - c);
  const auto upTo64 = [](std::size_t count) { return count < 64 ? count : std::size_t{64}; };
  const __mmask64 part[3] = {First64(upTo64(bytes)), First64(bytes > 64 ? upTo64(bytes - 64) : 0),
                             First64(bytes > 128 ? bytes - 128 : 0)};
  const std::uint8_t* in = src + 3 * c;
  Zmm parts[3];
  for (unsigned m = 0; m < 3; ++m) parts[m] = Prepared<letters>(_mm512_maskz_loadu_epi8(part[m], in + 64 * m));
  __mmask64 rejected = First64(0);
  const Zmm numbers = NameNumbers<letters>(parts, set, &rejected);
  char* out = dst + 3 * c;
  for (unsigned m = 0; m < 3; ++m) _mm512_mask_storeu_epi8(out + 64 * m, part[m], CharsOf(numbers, set, m));
  return letters64::None(_kand_mask64(rejected, First64(codons - c)));
}

void CodonNames(const std::uint8_t* src, std::size_t codons, const NameSet* set, char* dst) noexcept {
  NameCodons<false>(src, codons, set, dst);
}

bool LettersToNames(const std::uint8_t* src, std::size_t codons, const NameSet* set, char* dst) noexcept {
  return NameCodons<true>(src, codons, set, dst);
}

}  // namespace names64
