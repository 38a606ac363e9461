#include "sequence/core/site_match.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>

#include "bytes.h"
#include "tests/common/sequence_examples.h"

namespace {

using testing_bytes::Bytes;
using testing_bytes::CodesOf;
using testing_bytes::ToHex;
using testing_bytes::Of;

std::int32_t Match(const Bytes& sequence, const Bytes& site, std::int32_t t, std::int32_t k) {
  return seq::MatchSite(sequence.data(), sequence.size(), site.data(), site.size(), t, k);
}

TEST(MatchSite, Examples) {
  using testing_bytes::OfText;
  for (const examples::MatchExample& c : examples::MatchExamples())
    EXPECT_EQ(Match(OfText(c.sequence), OfText(c.site), c.t, c.k), c.result)
        << ToHex(OfText(c.sequence)) << "/ " << ToHex(OfText(c.site)) << "t=" << c.t << " k=" << c.k;
}

// The stated result: every site position j, over sequence position
// t + (j - k), lies in 1..n and matches there.
std::int32_t Reference(const Bytes& sequence, const Bytes& site, std::int32_t t, std::int32_t k) {
  const auto n = static_cast<std::int64_t>(sequence.size());
  for (std::size_t j = 1; j <= site.size(); ++j) {
    const std::int64_t i = std::int64_t{t} + static_cast<std::int64_t>(j) - k;
    if (i < 1 || i > n) return -1;
    const std::uint8_t x = sequence[static_cast<std::size_t>(i - 1)];
    if ((x & site[j - 1]) != x) return -1;
  }
  return 0;
}

// Exact-size buffers let the sanitizer build catch any read outside them.
// Positions near both ends of the int32 range and of each buffer.
TEST(MatchSite, AnyPositionsStayInsideBothBuffers) {
  const Bytes sequence = CodesOf("ACGTACGTNN");
  const std::int32_t extremes[] = {INT_MIN, INT_MIN + 1, -1000000, -2, -1, 0, 1, 2, 3, 9, 10,
                                   11, 12, 1000000, INT_MAX - 1, INT_MAX};
  for (const Bytes& site : {CodesOf("A"), CodesOf("CGT"), CodesOf("NNNNNNNNNN"), CodesOf("NNNNNNNNNNN")})
    for (const std::int32_t t : extremes)
      for (const std::int32_t k : extremes)
        ASSERT_EQ(Match(sequence, site, t, k), Reference(sequence, site, t, k))
            << ToHex(site) << "t=" << t << " k=" << k;
}

// Random short sequences and sites built to match often, over every test
// and key position around both buffers, including keys outside 1..m + 1.
TEST(MatchSite, AgreesWithThePositionByPositionRule) {
  std::mt19937 rng(5);
  int matches = 0;
  for (std::size_t round = 0; round < 300; ++round) {
    const Bytes sequence = testing_bytes::Random(rng, rng() % 12, 0, 15);
    Bytes site = testing_bytes::Random(rng, rng() % 5, 0, 15);
    if (!sequence.empty())  // widen a copied stretch so that it matches
      for (std::size_t j = 0; j < site.size(); ++j)
        site[j] = static_cast<std::uint8_t>(sequence[(j + round) % sequence.size()] |
                                            (rng() % 3 == 0 ? rng() % 16 : 0));
    const auto n = static_cast<std::int32_t>(sequence.size());
    const auto m = static_cast<std::int32_t>(site.size());
    for (std::int32_t t = -3; t <= n + 3; ++t)
      for (std::int32_t k = -3; k <= m + 4; ++k) {
        const std::int32_t expected = Reference(sequence, site, t, k);
        matches += expected == 0;
        ASSERT_EQ(Match(sequence, site, t, k), expected)
            << ToHex(sequence) << "/ " << ToHex(site) << "t=" << t << " k=" << k;
      }
  }
  EXPECT_GT(matches, 1000);  // the inputs above do exercise the matching path
}

// Long sites go through the block comparison; one mismatching byte anywhere
// must still be found.
TEST(MatchSite, LongSiteFindsASingleMismatch) {
  std::mt19937 rng(9);
  const Bytes sequence = testing_bytes::Random(rng, 1000, 1, 15);
  const Bytes site(sequence.begin() + 100, sequence.begin() + 900);
  ASSERT_EQ(Match(sequence, site, 101, 1), 0);
  for (const std::size_t j : {0u, 63u, 64u, 127u, 500u, 767u, 768u, 799u}) {
    Bytes narrowed = site;
    narrowed[j] = static_cast<std::uint8_t>(narrowed[j] & (narrowed[j] - 1));  // drop one set bit
    EXPECT_EQ(Match(sequence, narrowed, 101, 1), -1) << j;
  }
}

}  // namespace
