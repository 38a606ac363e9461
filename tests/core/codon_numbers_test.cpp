#include "sequence/core/codon_numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <random>
#include <string>

#include "bytes.h"
#include "sequence/core/alphabet.h"
#include "sequence/core/simd/kernels.h"
#include "tests/common/kernel_sets.h"
#include "tests/common/sequence_examples.h"

namespace {

using testing_bytes::Bytes;
using testing_bytes::ToHex;
using testing_bytes::Of;

Bytes Num3s(const Bytes& in, bool circular = true) {
  Bytes out(in.size() + 1, 0xEE);
  seq::SeqNumsToNum3s(in.data(), static_cast<std::int32_t>(in.size()), out.data(), circular);
  EXPECT_EQ(out.back(), 0xEE) << "wrote past n";
  out.pop_back();
  return out;
}

Bytes Separated(std::int32_t a, std::int32_t b, std::int32_t c) {
  Bytes out(64, 0xEE);
  out.resize(seq::SeqNumToNum3Separated(a, b, c, out.data()));
  return out;
}

TEST(SeqNumsToNum3s, Examples) {
  using testing_bytes::OfText;
  for (const examples::CodonNumbersExample& c : examples::CodonNumbersExamples())
    EXPECT_EQ(ToHex(Num3s(OfText(c.in))), ToHex(OfText(c.out))) << ToHex(OfText(c.in));

  // Without wrapping the last two positions are markers of their own byte.
  EXPECT_EQ(ToHex(Num3s(Of({1, 2, 4, 8}), false)), ToHex(Of({0x24, 0x39, 0x84, 0x88})));
  EXPECT_EQ(ToHex(Num3s(Of({1, 2, 4}), false)), ToHex(Of({0x24, 0x82, 0x84})));
  for (const std::int32_t n : {0, -1, INT_MIN}) seq::SeqNumsToNum3s(nullptr, n, nullptr, true);
}

// Every triplet of random bytes, wrapped ones included, gives its codon
// number when all three bytes are single bases and the marker of its first
// byte otherwise; rotating the input rotates the result.
TEST(SeqNumsToNum3s, EachPositionNamesItsTriplet) {
  std::mt19937 rng(13);
  const Bytes pool = Of({1, 2, 4, 8, 1, 2, 4, 8, 0, 3, 15, 16, 17, 0x81, 0xFF});
  for (int round = 0; round < 300; ++round) {
    Bytes in(3 + rng() % 40);
    for (auto& b : in) b = pool[rng() % pool.size()];
    const Bytes out = Num3s(in);
    const std::size_t n = in.size();
    for (std::size_t k = 0; k < n; ++k) {
      const std::uint8_t x = in[k], y = in[(k + 1) % n], z = in[(k + 2) % n];
      const Bytes single = Separated(x, y, z);
      const bool bases = seq::kBaseDigit[x] < 4 && seq::kBaseDigit[y] < 4 && seq::kBaseDigit[z] < 4;
      // A triplet of single bases has exactly one reading, its own number.
      ASSERT_EQ(out[k], bases ? single.at(0) : static_cast<std::uint8_t>(x | seq::kCodonMarker)) << ToHex(in) << k;
    }
    const std::size_t shift = rng() % n;
    Bytes rotated = in, expected = out;
    std::rotate(rotated.begin(), rotated.begin() + static_cast<std::ptrdiff_t>(shift), rotated.end());
    std::rotate(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(shift), expected.end());
    ASSERT_EQ(Num3s(rotated), expected);
  }
}

// The vector sets number letters of single bases (ACGTU, either case) by
// their low nibbles and every other block by the letter rule's codes: one
// other byte in single-base text, at each place of a block and of the
// input's ends, must give the reference's numbers and verdict. The others
// share a low nibble with a single base (S and C, D and T, W and G, Q and
// A, a digit, a byte with bit 7), or are ambiguity letters, gaps and lower
// case; the lengths reach past one run of codes (kLetterPiece).
TEST(LettersToNumbers, OneOtherByteInSingleBasesMatchesTheReference) {
  const std::string others = std::string("SDWQNn-s5713!u") + "\xC1\xD4\xB3";
  std::mt19937 rng(29);
  // A long text also holds an N early on, so that a run of codes starts
  // before it, and the other byte goes around that run's end.
  const std::size_t longer = seq::simd::kLetterPiece + 300;
  for (const std::size_t n : {std::size_t{18}, std::size_t{33}, std::size_t{34}, std::size_t{97}, std::size_t{200}, longer}) {
    Bytes text(n);
    for (auto& b : text) b = static_cast<std::uint8_t>("ACGTacgtUu"[rng() % 10]);
    if (n == longer) text[40] = 'N';
    const std::size_t from = n == longer ? seq::simd::kLetterPiece - 40 : 0, to = n == longer ? from + 160 : n;
    for (std::size_t at = from; at < to; ++at) {
      Bytes in = text;
      in[at] = static_cast<std::uint8_t>(others[at % others.size()]);
      Bytes want(n, 0xEE);
      const bool accepted = seq::simd::kScalar.lettersToNumbers(in.data(), n, want.data());
      for (const seq::simd::Kernels* k : kernel_sets::Running("LettersToNumbers")) {
        Bytes got(n, 0xEE);
        ASSERT_EQ(k->lettersToNumbers(in.data(), n, got.data()), accepted) << k->name << ", " << n << " bytes, at " << at;
        if (accepted) {
          EXPECT_EQ(ToHex(got), ToHex(want)) << k->name << ", " << n << " bytes, at " << at;
        }
        EXPECT_EQ(got[n - 1], 0xEE) << k->name << " wrote past its n - 2 numbers";
      }
    }
  }
}

TEST(SeqNumToNum3Separated, Examples) {
  for (const examples::SeparatedExample& c : examples::SeparatedExamples())
    EXPECT_EQ(ToHex(Separated(c.first, c.second, c.third)), ToHex(testing_bytes::OfText(c.out)))
        << c.first << "," << c.second << "," << c.third;

  const Bytes all = Separated(15, 15, 15);
  ASSERT_EQ(all.size(), 64u);
  EXPECT_EQ(ToHex(Bytes(all.begin(), all.begin() + 16)),
            ToHex(Of({0x3F, 0x2F, 0x1F, 0x0F, 0x3B, 0x2B, 0x1B, 0x0B, 0x37, 0x27, 0x17, 0x07, 0x33, 0x23, 0x13, 0x03})));
  EXPECT_EQ(ToHex(Bytes(all.end() - 8, all.end())), ToHex(Of({0x34, 0x24, 0x14, 0x04, 0x30, 0x20, 0x10, 0x00})));
  Bytes sorted = all;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 0; i < 64; ++i) EXPECT_EQ(sorted[i], i);

  // Size is the product of the bases each argument allows.
  for (std::int32_t a = 0; a < 16; ++a)
    for (std::int32_t b = 0; b < 16; b += 5)
      EXPECT_EQ(Separated(a, b, 7).size(),
                static_cast<std::size_t>(std::popcount(static_cast<unsigned>(a)) *
                                         std::popcount(static_cast<unsigned>(b)) * 3));

  // The triplet (A, C, G) gives the number SeqNumsToNum3s gives for ACG.
  EXPECT_EQ(Separated(1, 2, 4), Bytes(1, Num3s(Of({1, 2, 4}))[0]));
}

}  // namespace
