#include "sequence/core/translate.h"

#include <array>

#include "sequence/core/simd/kernels.h"

namespace seq {
namespace {

// Name of every codon by the low four bits of its bytes, for each table.
// A whole byte that is not a single base never has an exact entry, so the
// exact lookup and the ambiguity resolution together see only these bits:
// 17 reads as A and 16 as no base, exactly as here.
constexpr std::array<std::uint8_t, 4096> kStandardByNibbles = ResolveByNibbles(kStandardCodons);
constexpr std::array<std::uint8_t, 4096> kOrfByNibbles = ResolveByNibbles(kOrfCodons);

constexpr bool Names(const std::array<std::uint8_t, 4096>& table, const char (&codon)[4],
                     const char (&name)[4]) noexcept {
  return NameIs(table[NibbleIndex(LetterToCode(codon[0]), LetterToCode(codon[1]),
                                  LetterToCode(codon[2]))],
                name);
}

static_assert(Names(kStandardByNibbles, "ATG", "Met") && Names(kStandardByNibbles, "TGG", "Trp") &&
              Names(kOrfByNibbles, "ATG", "Met") && Names(kOrfByNibbles, "AAA", "..."));
static_assert(Names(kStandardByNibbles, "CTN", "Leu") && Names(kOrfByNibbles, "CTN", "..."));
static_assert(Names(kStandardByNibbles, "ATN", "Xxx") && Names(kOrfByNibbles, "ATN", "Xxx"));
static_assert(Names(kStandardByNibbles, "TAR", "***") && Names(kOrfByNibbles, "TAR", "***"));
static_assert(Names(kStandardByNibbles, "TRA", "***") && Names(kOrfByNibbles, "TRA", "***"));
static_assert(Names(kStandardByNibbles, "YTR", "Leu") && Names(kOrfByNibbles, "YTR", "..."));
static_assert(Names(kStandardByNibbles, "MGR", "Arg") && Names(kOrfByNibbles, "MGR", "..."));
static_assert(Names(kStandardByNibbles, "ATH", "Ile") && Names(kOrfByNibbles, "ATH", "..."));
static_assert(Names(kStandardByNibbles, "YTN", "Xxx") && Names(kOrfByNibbles, "YTN", "..."));
static_assert(Names(kStandardByNibbles, "NNN", "Xxx") && Names(kOrfByNibbles, "NNN", "Xxx"));
// Byte 0 (and 16) allows no base, so any codon holding it is unnamed.
static_assert(kStandardByNibbles[NibbleIndex(0, 8, 4)] == kUnnamed &&
              kOrfByNibbles[NibbleIndex(1, 8, 0)] == kUnnamed);

// The same tables as 4-byte names, the form the codon-name kernels move.
constexpr std::array<simd::NameBytes, simd::kNibbleCodons> NamesByNibbles(
    const std::array<std::uint8_t, 4096>& byNibbles) noexcept {
  std::array<simd::NameBytes, simd::kNibbleCodons> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    const AminoName& name = kAminoNames[byNibbles[i]];
    table[i] = {name.c[0], name.c[1], name.c[2], 0};
  }
  return table;
}
alignas(16) constexpr std::array<simd::NameBytes, simd::kNibbleCodons> kStandardNames =
    NamesByNibbles(kStandardByNibbles);
alignas(16) constexpr std::array<simd::NameBytes, simd::kNibbleCodons> kOrfNames = NamesByNibbles(kOrfByNibbles);

bool SameName(const AminoName& a, const AminoName& b) noexcept {
  return a.c[0] == b.c[0] && a.c[1] == b.c[1] && a.c[2] == b.c[2];
}

}  // namespace

const AminoName* AmbiguousCodonToAmi(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2,
                                     CodonTable table) noexcept {
  constexpr std::uint8_t kVisitOrder[4] = {8, 4, 2, 1};  // T, G, C, A
  const CodonNames& codons = Codons(table);
  const AminoName* reference = nullptr;
  for (const std::uint8_t x : kVisitOrder) {
    if ((b0 & x) == 0) continue;
    for (const std::uint8_t y : kVisitOrder) {
      if ((b1 & y) == 0) continue;
      for (const std::uint8_t z : kVisitOrder) {
        if ((b2 & z) == 0) continue;
        const AminoName& name = kAminoNames[codons[CodonIndex(kBaseDigit[x], kBaseDigit[y], kBaseDigit[z])]];
        if (reference == nullptr)
          reference = &name;
        else if (!SameName(*reference, name))
          return nullptr;
      }
    }
  }
  return reference;
}

std::int32_t NumsToAmi(const std::uint8_t* src, std::int32_t n, std::int32_t offset, bool orf,
                       char* dst) noexcept {
  // n - 3 cannot overflow once n > 0, and neither can n - offset after that.
  if (n <= 0 || offset < 0 || offset > n - 3) return 0;
  const std::int32_t codons = (n - offset) / 3;
  const auto& names = orf ? kOrfNames : kStandardNames;
  simd::Active().codonNames(src + offset, static_cast<std::size_t>(codons), names.data(), dst);
  return codons;
}

}  // namespace seq
