/*
 * Checks the conversion between sequence letters and 4-bit base codes in both directions, mostly
 * from fixed tables and seeded random input. Destinations are prefilled with a marker byte, so the
 * letter-to-code tests can tell how far a call wrote as well as what it wrote. The two directions
 * fail differently: a rejected letter leaves the codes before it in place, while for a rejected
 * code only the false result is checked. The last test chains the DNA filter with both
 * conversions.
 */
#include "sequence/core/convert.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

#include "bytes.h"
#include "sequence/core/alphabet.h"
#include "sequence/core/filters.h"
#include "tests/common/kernel_rules.h"

namespace {

using testing_bytes::Bytes;
using testing_bytes::ToHex;
using testing_bytes::Of;
using testing_bytes::OfText;

// 0xEE lies outside the codes 1 to 15 and is no ASCII letter, so a byte that still holds it was
// not written.
constexpr std::uint8_t kUntouched = 0xEE;

struct CharsCase {
  std::string text;
  bool ok;
  Bytes written;  // codes written before the first rejected byte, or all of them
};

TEST(SeqCharsToNums, ConvertsUpToTheFirstRejectedByte) {
  // Both cases convert alike, U shares code 8 with T, and the gap and X share 15 with N. The bytes
  // '[', '`' and '{' sit just outside the ASCII letter ranges, where a wrong range bound would
  // show. The text with an embedded zero needs its explicit length of 3, or the string would end
  // after the A.
  const CharsCase cases[] = {
      {"ac-GTux", true, Of({1, 2, 15, 4, 8, 8, 15})},
      {"ABCDGHKMNRSTUVWXY", true, Of({1, 14, 2, 13, 4, 11, 12, 3, 15, 5, 6, 8, 8, 7, 9, 15, 10})},
      {"abcdghkmnrstuvwxy", true, Of({1, 14, 2, 13, 4, 11, 12, 3, 15, 5, 6, 8, 8, 7, 9, 15, 10})},
      {"ACEGT", false, Of({1, 2})},
      {"E", false, {}},
      {"GATTACA ", false, Of({4, 1, 8, 8, 1, 2, 1})},
      {"AC\x80GT", false, Of({1, 2})},
      {std::string("A\0C", 3), false, Of({1})},
      {"A[", false, Of({1})},
      {"a`", false, Of({1})},
      {"a{", false, Of({1})},
      {"Z", false, {}},
      {"", true, {}},
  };
  for (const CharsCase& c : cases) {
    Bytes dst(c.text.size(), kUntouched);
    const Bytes src = OfText(c.text);
    EXPECT_EQ(seq::SeqCharsToNums(src.data(), static_cast<std::int32_t>(src.size()), dst.data()), c.ok)
        << c.text;
    // Padding with the marker makes one comparison cover both the codes and the unwritten tail:
    // "ACEGT" expects 01 02 EE EE EE.
    Bytes expected = c.written;
    expected.resize(dst.size(), kUntouched);
    EXPECT_EQ(ToHex(dst), ToHex(expected)) << c.text;
  }
}

// Long inputs go through the block path; a rejected byte anywhere, also at a
// block edge, must leave every later destination byte untouched.
TEST(SeqCharsToNums, LongInputStopsAtTheRejectedByteWherever) {
  const std::size_t n = 300;
  std::mt19937 rng(7);
  const std::string letters = "ACGTNacgtn-RYX";
  std::string text(n, 'A');
  for (auto& ch : text) ch = letters[rng() % letters.size()];
  const Bytes codes = testing_bytes::CodesOf(text);

  Bytes whole(n, kUntouched);
  ASSERT_TRUE(seq::SeqCharsToNums(OfText(text).data(), static_cast<std::int32_t>(n), whole.data()));
  EXPECT_EQ(whole, codes);

  // These positions take in the first and last byte and both sides of the multiples of 64.
  for (const std::size_t bad : {0u, 1u, 62u, 63u, 64u, 65u, 127u, 128u, 191u, 250u, 299u}) {
    Bytes src = OfText(text);
    src[bad] = 'E';
    Bytes dst(n, kUntouched);
    EXPECT_FALSE(seq::SeqCharsToNums(src.data(), static_cast<std::int32_t>(n), dst.data())) << bad;
    for (std::size_t i = 0; i < n; ++i)
      ASSERT_EQ(dst[i], i < bad ? codes[i] : kUntouched) << "bad byte at " << bad << ", index " << i;
  }
}

TEST(SeqCharsToNums, NonPositiveCountReadsAndWritesNothing) {
  // INT_MIN has no positive counterpart in 32 bits, so negating the count or casting it to an
  // unsigned size would go wrong here.
  for (const std::int32_t count : {0, -1, -300, INT_MIN}) {
    EXPECT_TRUE(seq::SeqCharsToNums(nullptr, count, nullptr)) << count;
  }
}

// The letter rule as the accepted letters and the bases each stands for
// state it (kernel_rules.h): every byte through SeqCharsToNums, and every
// character code the one-character conversion may be given, negative and
// past a byte too, through LetterToCode.
TEST(SeqCharsToNums, EveryByteFollowsTheLetterRule) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    std::uint8_t code = kUntouched;
    const bool ok = seq::SeqCharsToNums(&byte, 1, &code);
    EXPECT_EQ(ok, kernel_rules::CodeOf(b) != 0) << b;
    EXPECT_EQ(code, ok ? kernel_rules::CodeOf(b) : kUntouched) << b;
  }
  // Several of these equal 'A' or 'a' once cut to 8 or 16 bits, such as 256 + 65 = 321, so a
  // conversion that narrows its argument first would wrongly accept them.
  std::vector<std::int32_t> codes = {INT32_MIN, INT32_MIN + 1, -65536 + 'A', -256 + 'A', 256 + 'A', 65536 + 'a', INT32_MAX};
  for (std::int32_t ch = -300; ch < 600; ++ch) codes.push_back(ch);
  for (const std::int32_t ch : codes) EXPECT_EQ(seq::LetterToCode(ch), kernel_rules::CodeOf(ch)) << ch;
}

TEST(SeqNumsToChars, WritesLettersOrRejectsTheWhole) {
  struct Case {
    Bytes codes;
    bool ok;
    std::string letters;  // checked only when ok
  };
  // 17 is here because its low four bits are 1: code that masks before checking would take it for
  // A.
  const Case cases[] = {
      {Of({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}), true, "ACMGRSVTWYHKDBN"},
      {Of({1, 2, 15, 4, 8, 8, 15}), true, "ACNGTTN"},
      {{}, true, ""},
      {Of({0}), false, ""},
      {Of({1, 2, 0, 4}), false, ""},
      {Of({1, 2, 4, 16}), false, ""},
      {Of({17, 1}), false, ""},
      {Of({1, 255}), false, ""},
  };
  for (const Case& c : cases) {
    Bytes dst(c.codes.size(), kUntouched);
    EXPECT_EQ(seq::SeqNumsToChars(c.codes.data(), c.codes.size(), dst.data()), c.ok) << ToHex(c.codes);
    if (c.ok) {
      EXPECT_EQ(std::string(dst.begin(), dst.end()), c.letters);
    }
  }
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    std::uint8_t letter = 0;
    EXPECT_EQ(seq::SeqNumsToChars(&byte, 1, &letter), b >= 1 && b <= 15) << b;
  }
}

// Whatever the DNA filter keeps converts whole, and converting the codes back
// to letters and again to codes changes nothing.
TEST(SeqCharsToNums, FilteredTextConvertsWholeAndRoundTrips) {
  std::mt19937 rng(11);
  for (int round = 0; round < 200; ++round) {
    const Bytes text = testing_bytes::Random(rng, rng() % 200);
    Bytes kept(text.size());
    // The filter returns how many bytes it kept; shrinking to that count drops the unused tail
    // before converting.
    kept.resize(seq::DnaFilter(text.data(), text.size(), kept.data()));
    Bytes codes(kept.size());
    ASSERT_TRUE(seq::SeqCharsToNums(kept.data(), static_cast<std::int32_t>(kept.size()), codes.data()));
    Bytes letters(codes.size());
    ASSERT_TRUE(seq::SeqNumsToChars(codes.data(), codes.size(), letters.data()));
    Bytes again(letters.size());
    ASSERT_TRUE(seq::SeqCharsToNums(letters.data(), static_cast<std::int32_t>(letters.size()), again.data()));
    // Codes are compared, not letters, because the text may change on the way: 'u' becomes 8,
    // returns as 'T' and becomes 8 again.
    EXPECT_EQ(again, codes);
  }
}

}  // namespace
