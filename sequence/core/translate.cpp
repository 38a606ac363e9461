#include "sequence/core/translate.h"

#include "sequence/core/line_head.h"

#include <array>

namespace seq {
namespace {

// The name of every codon of bytes 0..15, by NibbleIndex, as 4-byte names:
// the form the codon-name kernels move. The translation rule looks three
// single bases up exactly and sends every other codon to the ambiguity
// resolution; a codon of three single bases has one reading, so the
// resolution names it by its exact entry too (checked below), and one rule
// fills the table. A whole byte that is not a single base never has an exact
// entry, and the resolution reads only the low four bits, so the name of a
// codon of any bytes is the entry of their low four bits: 17 reads as A and
// 16 as no base. A codon that cannot be named is "Xxx". The kernels' other
// forms of the names follow from these (simd::DeriveNameSet).
constexpr simd::NameSet NamesByNibbles(CodonTable table) noexcept {
  simd::NameSet names{};
  for (std::uint32_t i = 0; i < simd::kNibbleCodons; ++i) {
    const AminoName& name = kAminoNames[AmbiguousCodonName(static_cast<std::uint8_t>(i >> 8),
                                                           static_cast<std::uint8_t>(i >> 4 & 15u),
                                                           static_cast<std::uint8_t>(i & 15u), table)];
    names.byNibbles[i] = {name.c[0], name.c[1], name.c[2], 0};
  }
  if (!simd::DeriveNameSet(names)) names = {};  // and the checks below fail
  return names;
}

// Three single bases: the resolution gives the exact entry, in both tables.
static_assert([] {
  for (const CodonTable table : {CodonTable::kStandard, CodonTable::kOrf})
    for (unsigned a = 0; a < 4; ++a)
      for (unsigned b = 0; b < 4; ++b)
        for (unsigned c = 0; c < 4; ++c)
          if (AmbiguousCodonName(static_cast<std::uint8_t>(1u << a), static_cast<std::uint8_t>(1u << b),
                                 static_cast<std::uint8_t>(1u << c), table) != Codons(table)[CodonIndex(a, b, c)])
            return false;
  return true;
}());

constexpr simd::NameSet kStandardNames = NamesByNibbles(CodonTable::kStandard);
constexpr simd::NameSet kOrfNames = NamesByNibbles(CodonTable::kOrf);

// The class lookups name every codon of nibbles as byNibbles does.
constexpr bool EveryCodonByClasses(const simd::NameSet& s) noexcept {
  for (unsigned i = 0; i < simd::kNibbleCodons; ++i)
    for (unsigned j = 0; j < 3; ++j)
      if (simd::ClassName(s, i >> 8, i >> 4 & 15u, i & 15u, j) != static_cast<std::uint8_t>(s.byNibbles[i][j]))
        return false;
  return true;
}
static_assert(EveryCodonByClasses(kStandardNames) && EveryCodonByClasses(kOrfNames));

constexpr bool NameAt(const simd::NameSet& table, std::size_t index, const char (&name)[4]) noexcept {
  const simd::NameBytes& at = table.byNibbles[index];
  return SameName(AminoName{{at[0], at[1], at[2]}}, AminoName{{name[0], name[1], name[2]}});
}

constexpr bool Names(const simd::NameSet& table, const char (&codon)[4], const char (&name)[4]) noexcept {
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

const simd::NameSet* NameTable(CodonTable table) noexcept {
  return table == CodonTable::kOrf ? &kOrfNames : &kStandardNames;
}

std::int32_t NumsToAmi(const std::uint8_t* src, std::int32_t n, std::int32_t offset, CodonTable table,
                       char* dst) noexcept {
  // n - 3 cannot overflow once n > 0, and neither can n - offset after that.
  if (n <= 0 || offset < 0 || offset > n - 3) return 0;
  const std::int32_t codons = (n - offset) / 3;
  const simd::NameSet* names = NameTable(table);
  // The codons before the first line boundary of the input (line_head.h),
  // then the rest.
  const simd::Kernels& k = simd::Active();
  const std::uint8_t* first = src + offset;
  InLinePieces(first, 3 * static_cast<std::size_t>(codons), 3, [&](std::size_t at, std::size_t len) {
    k.codonNames(first + at, len / 3, names, dst + at);
    return true;
  });
  return codons;
}

}  // namespace seq
