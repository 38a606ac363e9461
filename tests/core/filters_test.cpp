#include "sequence/core/filters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Filter(std::size_t (*filter)(const std::uint8_t*, std::size_t, std::uint8_t*),
                const std::string& in) {
  std::vector<std::uint8_t> out(in.size() + 1, 0xEE);
  const std::size_t n = filter(reinterpret_cast<const std::uint8_t*>(in.data()), in.size(), out.data());
  EXPECT_LE(n, in.size());
  return std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n));
}

TEST(Filters, KeepWhatEachFilterWants) {
  struct Case {
    std::string in, dna, letters;
  };
  std::string high;
  for (int c = 128; c < 256; ++c) high += static_cast<char>(c);
  const Case cases[] = {
      {"", "", ""},
      {"AcGt-nX", "AcGt-nX", "acgtxnx"},
      {"GAT TACA\n123", "GATTACA", "gattaca"},
      {"EFIJLOPQZefijlopqz", "", "efijlopqzefijlopqz"},
      {high + std::string(1, '\0') + "*.[`{@", "", ""},
      {"bdhkmnrsuvwy", "bdhkmnrsuvwy", "bdhkmnrsuvwy"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Filter(seq::DnaFilter, c.in), c.dna) << c.in;
    EXPECT_EQ(Filter(seq::LetterFilter, c.in), c.letters) << c.in;
  }
}

TEST(Filters, CountBasesPlacesEveryByteOnce) {
  const std::string text = "AaCcGgTtUuNn-x";
  const auto counts = seq::CountBases(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  EXPECT_EQ(counts.a, 2);
  EXPECT_EQ(counts.c, 2);
  EXPECT_EQ(counts.g, 2);
  EXPECT_EQ(counts.t, 4);
  EXPECT_EQ(counts.other, 4);

  std::vector<std::uint8_t> all(256 * 3 + 1);
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i);
  const auto c = seq::CountBases(all.data(), all.size());
  EXPECT_EQ(c.a, 6);   // 'A' and 'a', three times each
  EXPECT_EQ(c.t, 12);  // T, t, U and u
  EXPECT_EQ(c.a + c.c + c.g + c.t + c.other, static_cast<std::int32_t>(all.size()));
}

}  // namespace
