/*
 * Runs the two byte filters and the base counter over shared example tables, then counts a buffer
 * holding every byte value. The filters have the same signature, so one helper calls either and
 * returns the kept bytes as a string.
 */
#include "sequence/core/filters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/sequence_examples.h"

namespace {

std::string Filter(std::size_t (*filter)(const std::uint8_t*, std::size_t, std::uint8_t*),
                const std::string& in) {
  // The extra byte keeps the buffer non-empty, so the filter gets a real pointer even for empty
  // input.
  std::vector<std::uint8_t> out(in.size() + 1, 0xEE);
  const std::size_t n = filter(examples::BytesOf(in), in.size(), out.data());
  EXPECT_LE(n, in.size());
  return std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n));
}

TEST(Filters, KeepWhatEachFilterWants) {
  for (const examples::FilterExample& c : examples::FilterExamples()) {
    EXPECT_EQ(Filter(seq::DnaFilter, c.in), c.dna) << c.in;
    EXPECT_EQ(Filter(seq::LetterFilter, c.in), c.letters) << c.in;
  }
}

TEST(Filters, CountBasesPlacesEveryByteOnce) {
  for (const examples::CountExample& e : examples::CountExamples()) {
    SCOPED_TRACE(e.in);
    const auto counts = seq::CountBases(examples::BytesOf(e.in), e.in.size());
    EXPECT_EQ(counts.a, e.a);
    EXPECT_EQ(counts.c, e.c);
    EXPECT_EQ(counts.g, e.g);
    EXPECT_EQ(counts.t, e.t);
    EXPECT_EQ(counts.other, e.other);
  }

  // 769 bytes run through 0 to 255 three times and end with one more 0, which lands in other.
  std::vector<std::uint8_t> all(256 * 3 + 1);
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i);
  const auto c = seq::CountBases(all.data(), all.size());
  EXPECT_EQ(c.a, 6);   // 'A' and 'a', three times each
  EXPECT_EQ(c.t, 12);  // T, t, U and u
  EXPECT_EQ(c.a + c.c + c.g + c.t + c.other, static_cast<std::int32_t>(all.size()));
}

}  // namespace
