#include "sequence/core/translate.h"

#include <array>

namespace seq {
namespace {

using NamesByIndex = std::array<simd::NameBytes, simd::kNibbleCodons>;

// The name of one codon as the translation rule reads it: three single
// bases are looked up exactly, every other codon goes to the ambiguity
// resolution, and a codon that cannot be named is "Xxx".
constexpr const AminoName& CodonName(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2,
                                     CodonTable table) noexcept {
  const unsigned d0 = kBaseDigit[b0], d1 = kBaseDigit[b1], d2 = kBaseDigit[b2];
  if (d0 != kNoDigit && d1 != kNoDigit && d2 != kNoDigit) return kAminoNames[Codons(table)[CodonIndex(d0, d1, d2)]];
  return kAminoNames[AmbiguousCodonName(b0, b1, b2, table)];
}

// CodonName of every triple of bytes 0..15, by NibbleIndex, as 4-byte names:
// the form the codon-name kernels move. A whole byte that is not a single
// base never has an exact entry, and the resolution reads only the low four
// bits, so the name of a codon of any bytes is the entry of their low four
// bits: 17 reads as A and 16 as no base.
constexpr NamesByIndex NamesByNibbles(CodonTable table) noexcept {
  NamesByIndex names{};
  for (std::uint32_t i = 0; i < names.size(); ++i) {
    const AminoName& name = CodonName(static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i >> 4 & 15u),
                                      static_cast<std::uint8_t>(i & 15u), table);
    names[i] = {name.c[0], name.c[1], name.c[2], 0};
  }
  return names;
}

alignas(16) constexpr NamesByIndex kStandardNames = NamesByNibbles(CodonTable::kStandard);
alignas(16) constexpr NamesByIndex kOrfNames = NamesByNibbles(CodonTable::kOrf);

constexpr bool NameAt(const NamesByIndex& table, std::size_t index, const char (&name)[4]) noexcept {
  return table[index][0] == name[0] && table[index][1] == name[1] && table[index][2] == name[2];
}

constexpr bool Names(const NamesByIndex& table, const char (&codon)[4], const char (&name)[4]) noexcept {
  return NameAt(table, NibbleIndex(LetterToCode(codon[0]), LetterToCode(codon[1]), LetterToCode(codon[2])), name);
}

static_assert(Names(kStandardNames, "ATG", "Met") && Names(kStandardNames, "TGG", "Trp") &&
              Names(kOrfNames, "ATG", "Met") && Names(kOrfNames, "AAA", "..."));
static_assert(Names(kStandardNames, "CTN", "Leu") && Names(kOrfNames, "CTN", "..."));
static_assert(Names(kStandardNames, "ATN", "Xxx") && Names(kOrfNames, "ATN", "Xxx"));
static_assert(Names(kStandardNames, "TAR", "***") && Names(kOrfNames, "TAR", "***"));
static_assert(Names(kStandardNames, "TRA", "***") && Names(kOrfNames, "TRA", "***"));
static_assert(Names(kStandardNames, "YTR", "Leu") && Names(kOrfNames, "YTR", "..."));
static_assert(Names(kStandardNames, "MGR", "Arg") && Names(kOrfNames, "MGR", "..."));
static_assert(Names(kStandardNames, "ATH", "Ile") && Names(kOrfNames, "ATH", "..."));
static_assert(Names(kStandardNames, "YTN", "Xxx") && Names(kOrfNames, "YTN", "..."));
static_assert(Names(kStandardNames, "NNN", "Xxx") && Names(kOrfNames, "NNN", "Xxx"));
// Byte 0 (and 16) allows no base, so any codon holding it is unnamed.
static_assert(NameAt(kStandardNames, NibbleIndex(0, 8, 4), "Xxx") && NameAt(kOrfNames, NibbleIndex(1, 8, 0), "Xxx"));

}  // namespace

const simd::NameBytes* NameTable(CodonTable table) noexcept {
  return table == CodonTable::kOrf ? kOrfNames.data() : kStandardNames.data();
}

std::int32_t NumsToAmi(const std::uint8_t* src, std::int32_t n, std::int32_t offset, bool orf,
                       char* dst) noexcept {
  // n - 3 cannot overflow once n > 0, and neither can n - offset after that.
  if (n <= 0 || offset < 0 || offset > n - 3) return 0;
  const std::int32_t codons = (n - offset) / 3;
  const simd::NameBytes* names = NameTable(orf ? CodonTable::kOrf : CodonTable::kStandard);
  simd::Active().codonNames(src + offset, static_cast<std::size_t>(codons), names, dst);
  return codons;
}

}  // namespace seq
