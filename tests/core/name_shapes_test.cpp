// The codon-name kernels on name tables of every size their tables hold,
// not only the translation's two: a vector set reads as many 16-entry
// pieces of each lookup as the table needs (NameSet::steps), through a
// loop made for the fewest that hold it, so a table larger than the
// translation's takes a loop the translation never runs. Each table below
// is derived like the translation's, and every set's names of every codon
// of nibbles, and of letters, must equal the scalar set's.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sequence/core/simd/bases.h"
#include "sequence/core/simd/kernels.h"
#include "tests/common/kernel_sets.h"

namespace {

using seq::simd::NameBytes;
using seq::simd::NameSet;

struct Shape {
  const char* what;
  NameBytes (*nameOf)(std::size_t nibbles);
};

char Letter(std::size_t k) { return static_cast<char>('a' + k); }
std::size_t Least(std::size_t a, std::size_t b) { return a < b ? a : b; }
// The base digit of a single base's nibble, 4 for the others.
std::size_t Digit(std::size_t nibble) { return nibble == 1 ? 0 : nibble == 2 ? 1 : nibble == 4 ? 2 : nibble == 8 ? 3 : 4; }

// Names from the nibbles by rules that give many classes, pair numbers and
// names: 7 classes at place 0 with 6 at place 1 (42 names, the most),
// 11 classes at place 1 with 8 at place 2 (88 pair keys), 8 classes at
// place 1 with 2 at place 2 that name place 0's two classes all unlike
// (16 pair numbers, the most, with few pair keys and names), 9 classes at
// place 1 alone (pair pieces and one character piece that a shorter loop
// holds, but more name pieces than it reads), and more names of single
// bases than a kernel's single-base lookup holds.
const Shape kShapes[] = {
    {"42 names", [](std::size_t i) { return NameBytes{Letter(Least(i >> 8, 6)), Letter(Least(i >> 4 & 15, 5)), 'x', 0}; }},
    {"88 pair keys",
     [](std::size_t i) { return NameBytes{Letter((i >> 4 & 15) % 11 == (i & 7) ? 1 : 0), 'y', Letter(Least(i >> 8, 1)), 0}; }},
    {"16 pair numbers",
     [](std::size_t i) { return (i >> 8 & 1) != 0 ? NameBytes{Letter((i >> 4 & 7) + 8 * (i & 1)), 'p', 'q', 0} : NameBytes{'z', 'z', 'z', 0}; }},
    {"9 pair numbers of one character step", [](std::size_t i) { return NameBytes{Letter(Least(i >> 4 & 15, 8)), 'x', 'x', 0}; }},
    {"34 names of single bases", [](std::size_t i) {
       const std::size_t d0 = Digit(i >> 8), d1 = Digit(i >> 4 & 15), d2 = Digit(i & 15);
       const bool named = d0 < 4 && d1 < 4 && d2 < 4 && 16 * d0 + 4 * d1 + d2 < 36 && (d1 != 3 || d2 != 3);
       return named ? NameBytes{Letter(d0), Letter(d1), Letter(d2), 0} : NameBytes{'z', 'z', 'z', 0};
     }},
};

// Every codon of nibbles, each byte with a high nibble that varies; then
// whole blocks of codons of single bases only (as codes of ACGT text give,
// which a kernel may name by a shorter way) and a last few codons, so that
// the count is no whole number of blocks. Then every codon of the letters
// of the 15 codes, U and the gap in both cases, and blocks of the single
// bases' letters.
std::vector<std::uint8_t> Codes() {
  std::vector<std::uint8_t> out;
  const auto add = [&out](std::size_t i, std::size_t nibbles) {
    for (std::size_t b = 0; b < 3; ++b)
      out.push_back(static_cast<std::uint8_t>(((nibbles >> (8 - 4 * b)) & 15) | ((i * 7 + b * 5) % 16) << 4));
  };
  for (std::size_t i = 0; i < seq::simd::kNibbleCodons; ++i) add(i, i);
  // 64 codons of single bases and 5 more: 69 codons, no multiple of 16.
  for (std::size_t i = 0; i < 69; ++i) add(i, std::size_t{1} << (i >> 4 & 3) << 8 | std::size_t{1} << (i >> 2 & 3) << 4 | std::size_t{1} << (i & 3));
  return out;
}
constexpr char kCodonLetters[] = "ACMGRSVTWYHKDBNUacmgrsvtwyhkdbnu-";
constexpr std::size_t kLetterCodons = (sizeof(kCodonLetters) - 1) * (sizeof(kCodonLetters) - 1) * (sizeof(kCodonLetters) - 1);
std::vector<std::uint8_t> Letters() {
  const std::string letters = kCodonLetters;
  std::vector<std::uint8_t> out;
  for (const char a : letters)
    for (const char b : letters)
      for (const char c : letters) out.insert(out.end(), {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c)});
  // Then blocks of single bases' letters only, of both cases, as ACGT text
  // gives, 69 codons: no whole number of blocks.
  const std::string single = "ACGTUacgtu";
  for (std::size_t k = 0; k < 3 * 69; ++k) out.push_back(static_cast<std::uint8_t>(single[(k * 7 + k / 10) % single.size()]));
  return out;
}

TEST(NameShapes, EverySetNamesTablesOfEverySizeAsTheScalarSet) {
  const std::vector<std::uint8_t> codes = Codes(), letters = Letters();
  bool moreSingleNames = false;
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.what);
    auto names = std::make_unique<NameSet>();
    for (std::size_t i = 0; i < seq::simd::kNibbleCodons; ++i) names->byNibbles[i] = shape.nameOf(i);
    ASSERT_TRUE(seq::simd::DeriveNameSet(*names));
    // More pieces than the standard table's (3 of pairs, 2 of characters).
    EXPECT_TRUE(names->steps[0] > 3 || names->steps[2] > 2) << int{names->steps[0]} << " " << int{names->steps[2]};
    moreSingleNames = moreSingleNames || names->singleNames > seq::simd::kSingleNames;
    // All the codes (their last block of single bases), and all but the
    // last few of the codons of nibbles (their last block of others); the
    // same of the letters, all but the last few of every letter codon.
    const std::size_t codeCounts[] = {codes.size() / 3, seq::simd::kNibbleCodons - 5};
    const std::size_t letterCounts[] = {letters.size() / 3, kLetterCodons - 5};
    std::string wantCodes[2], wantLetters[2];
    for (std::size_t c = 0; c < 2; ++c) {
      wantCodes[c].assign(3 * codeCounts[c], '\0');
      seq::simd::kScalar.codonNames(codes.data(), codeCounts[c], names.get(), wantCodes[c].data());
      wantLetters[c].assign(3 * letterCounts[c], '\0');
      ASSERT_TRUE(seq::simd::kScalar.lettersToNames(letters.data(), letterCounts[c], names.get(), wantLetters[c].data()));
    }
    for (const seq::simd::Kernels* set : kernel_sets::Running("name shapes")) {
      SCOPED_TRACE(set->name);
      std::string got;
      for (std::size_t c = 0; c < 2; ++c) {
        got.assign(3 * codeCounts[c], '\0');
        set->codonNames(codes.data(), codeCounts[c], names.get(), got.data());
        EXPECT_EQ(got, wantCodes[c]) << codeCounts[c] << " codons";
        got.assign(3 * letterCounts[c], '\0');
        EXPECT_TRUE(set->lettersToNames(letters.data(), letterCounts[c], names.get(), got.data()));
        EXPECT_EQ(got, wantLetters[c]) << letterCounts[c] << " codons of letters";
      }
      // A rejected letter anywhere is found, whichever loop runs.
      std::vector<std::uint8_t> bad = letters;
      bad[bad.size() / 2] = 'E';
      got.assign(bad.size(), '\0');
      EXPECT_FALSE(set->lettersToNames(bad.data(), bad.size() / 3, names.get(), got.data()));
    }
  }
  EXPECT_TRUE(moreSingleNames) << "no shape has more names of single bases than a kernel's single-base lookup holds "
                                  "(kSingleNames), so that way's limit goes untested";
}

}  // namespace
