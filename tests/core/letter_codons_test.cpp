#include "sequence/core/letter_codons.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

#include "bytes.h"
#include "sequence/core/codon_numbers.h"
#include "sequence/core/convert.h"
#include "sequence/core/line_head.h"
#include "sequence/core/translate.h"

namespace {

using testing_bytes::Bytes;
using testing_bytes::ToHex;
using testing_bytes::OfText;

constexpr std::uint8_t kCanary = 0xEE;

// Letters the rule accepts, of both cases, ambiguity codes and the gap.
Bytes Text(std::size_t n, std::uint32_t seed) {
  static constexpr char kLetters[] = "ACGTACGTacgtuNRYSWKMBDHVn-";
  std::mt19937 rng(seed);
  Bytes text(n);
  for (std::uint8_t& b : text) b = static_cast<std::uint8_t>(kLetters[rng() % (sizeof kLetters - 1)]);
  return text;
}

// The whole text converted first, then the codon numbers of its codes.
std::optional<Bytes> Num3sInTwoSteps(const Bytes& text) {
  Bytes codes(text.size()), out(text.size());
  const auto n = static_cast<std::int32_t>(text.size());
  if (!seq::SeqCharsToNums(text.data(), n, codes.data())) return std::nullopt;
  seq::SeqNumsToNum3s(codes.data(), n, out.data(), true);
  return out;
}

std::optional<Bytes> Num3sInPieces(const Bytes& text, std::size_t piece) {
  Bytes out(text.size() + 1, kCanary);
  if (!seq::SeqCharsToNum3s(text.data(), static_cast<std::int32_t>(text.size()), out.data(), piece)) return std::nullopt;
  EXPECT_EQ(out.back(), kCanary) << "wrote past the text's length";
  out.pop_back();
  return out;
}

std::optional<std::string> AmiInTwoSteps(const Bytes& text, std::int32_t offset, bool orf) {
  Bytes codes(text.size());
  std::string out(text.size(), '\0');
  const auto n = static_cast<std::int32_t>(text.size());
  if (!seq::SeqCharsToNums(text.data(), n, codes.data())) return std::nullopt;
  out.resize(3 * static_cast<std::size_t>(seq::NumsToAmi(codes.data(), n, offset, orf ? seq::CodonTable::kOrf : seq::CodonTable::kStandard, out.data())));
  return out;
}

std::optional<std::string> AmiInPieces(const Bytes& text, std::int32_t offset, bool orf, std::size_t piece) {
  // Room for exactly max(0, n - offset) bytes, then a canary.
  const std::int64_t room = offset < 0 ? 0 : std::max<std::int64_t>(0, static_cast<std::int64_t>(text.size()) - offset);
  std::string out(static_cast<std::size_t>(room) + 1, static_cast<char>(kCanary));
  const std::int32_t codons =
      seq::SeqCharsToAmi(text.data(), static_cast<std::int32_t>(text.size()), offset, orf ? seq::CodonTable::kOrf : seq::CodonTable::kStandard, out.data(), piece);
  EXPECT_EQ(out.back(), static_cast<char>(kCanary)) << "wrote past max(0, n - offset)";
  if (codons < 0) return std::nullopt;
  out.resize(3 * static_cast<std::size_t>(codons));
  return out;
}

std::string Show(const std::optional<Bytes>& b) { return b ? ToHex(*b) : "rejected"; }

// Piece sizes of every residue mod 3, and texts that end on, just before and
// just after a piece boundary, also with the real piece size; and one long
// enough that its codons first go up to a line boundary, a head that may be
// longer than a small piece (then cut into pieces too) or shorter.
const std::size_t kPieces[] = {3, 4, 5, 6, 7, 8, 32, 33, 34, 35, 36, seq::kLetterPiece};

std::vector<std::size_t> Lengths(std::size_t piece) {
  std::vector<std::size_t> lengths = {0, 1, 2, 3, 4, 5, 37, 100, seq::kLineHeadFrom + 100};
  for (std::size_t pieces = 1; pieces <= 3; ++pieces)
    for (std::size_t n = pieces * piece - 2; n <= pieces * piece + 2; ++n) lengths.push_back(n);
  return lengths;
}

TEST(SeqCharsToNum3s, EqualsConvertingTheWholeTextFirstWherePiecesBreak) {
  for (const std::size_t piece : kPieces)
    for (const std::size_t n : Lengths(piece)) {
      const Bytes text = Text(n, static_cast<std::uint32_t>(n * 131 + piece));
      ASSERT_EQ(Show(Num3sInPieces(text, piece)), Show(Num3sInTwoSteps(text))) << "piece " << piece << ", n " << n;
    }
}

TEST(SeqCharsToAmi, EqualsConvertingTheWholeTextFirstAtEveryOffset) {
  for (const std::size_t piece : kPieces)
    for (const std::size_t n : Lengths(piece)) {
      const Bytes text = Text(n, static_cast<std::uint32_t>(n * 137 + piece));
      const auto size = static_cast<std::int32_t>(n);
      for (const std::int32_t offset : {INT_MIN, -1, 0, 1, 2, 3, 4, 5, size - 4, size - 3, size - 2, size, INT_MAX})
        for (const bool orf : {false, true}) {
          const auto pieced = AmiInPieces(text, offset, orf, piece);
          const auto whole = AmiInTwoSteps(text, offset, orf);
          ASSERT_EQ(pieced.value_or("rejected"), whole.value_or("rejected"))
              << "piece " << piece << ", n " << n << ", offset " << offset << ", orf " << orf;
        }
    }
}

// A rejected byte in the first, a middle or the last piece, at a piece's
// first or last byte or inside it, empties the result whether or not the
// codons read it: before the offset, inside the frame or in the unread tail.
TEST(LetterCodons, ARejectedByteInAnyPieceRejectsTheText) {
  struct Case {
    std::size_t piece;
    std::size_t n;
  };
  const Case cases[] = {{5, 23}, {6, 24}, {7, 22}, {seq::kLetterPiece, 3 * seq::kLetterPiece + 1}};
  for (const Case& c : cases) {
    const std::size_t p = c.piece;
    for (const std::size_t at : {std::size_t{0}, std::size_t{1}, p - 1, p, p + 1, 2 * p - 1, c.n - 2, c.n - 1}) {
      for (const std::uint8_t bad : {std::uint8_t{'E'}, std::uint8_t{' '}, std::uint8_t{0}, std::uint8_t{0x80}}) {
        Bytes text = Text(c.n, static_cast<std::uint32_t>(at));
        text[at] = bad;
        SCOPED_TRACE("piece " + std::to_string(p) + ", n " + std::to_string(c.n) + ", byte " + std::to_string(bad) +
                     " at " + std::to_string(at));
        EXPECT_FALSE(Num3sInPieces(text, p));
        const auto n = static_cast<std::int32_t>(c.n);
        for (const std::int32_t offset : {-1, 0, 2, 4, n - 3, n})
          EXPECT_FALSE(AmiInPieces(text, offset, false, p)) << "offset " << offset;
      }
    }
  }
}

TEST(LetterCodons, KnownValues) {
  EXPECT_EQ(Show(Num3sInPieces(OfText("ATGCA"), 3)), "2C 1B 06 01 30 ");
  EXPECT_EQ(Show(Num3sInPieces(OfText("AC"), 3)), "81 82 ");
  EXPECT_EQ(AmiInPieces(OfText("xATGAAATAG"), 1, false, 3).value_or("?"), "MetLys***");
  EXPECT_EQ(AmiInPieces(OfText("ATGAAATAG"), 0, true, 4).value_or("?"), "Met...***");
  EXPECT_EQ(AmiInPieces(OfText(""), 0, false, 4).value_or("?"), "");
  // Nothing is read for n <= 0, so no text is needed.
  EXPECT_TRUE(seq::SeqCharsToNum3s(nullptr, 0, nullptr));
  EXPECT_EQ(seq::SeqCharsToAmi(nullptr, -5, 0, seq::CodonTable::kStandard, nullptr), 0);
}

}  // namespace
