#include "sequence/core/complement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "bytes.h"
#include "sequence/core/alphabet.h"
#include "tests/common/sequence_examples.h"

namespace {

using testing_bytes::Bytes;
using testing_bytes::ToHex;
using testing_bytes::Of;

using Transform = void (*)(const std::uint8_t*, std::size_t, std::uint8_t*);

Bytes Apply(Transform f, const Bytes& in) {
  // One guard byte past the end catches an extra write in builds without
  // AddressSanitizer.
  Bytes out(in.size() + 1, 0xEE);
  f(in.data(), in.size(), out.data());
  EXPECT_EQ(out.back(), 0xEE) << "wrote past n";
  out.pop_back();
  return out;
}

TEST(Complement, Examples) {
  using testing_bytes::OfText;
  for (const examples::TransformExample& c : examples::TransformExamples())
    EXPECT_EQ(ToHex(Apply(c.f, OfText(c.in))), ToHex(OfText(c.out))) << c.method << " " << ToHex(OfText(c.in));
  for (const Transform f : {seq::ComplementCodes, seq::ReverseBytes, seq::ReverseComplementCodes})
    f(nullptr, 0, nullptr);  // n = 0 touches nothing
}

// Over random bytes and lengths: the reverse complement is the reverse of the
// complement, complements are always below 16, and doing a complement twice
// restores codes 0..15.
TEST(Complement, Properties) {
  std::mt19937 rng(3);
  for (std::size_t n = 0; n < 300; ++n) {
    const Bytes in = testing_bytes::Random(rng, n);
    const Bytes comp = Apply(seq::ComplementCodes, in);
    EXPECT_TRUE(std::all_of(comp.begin(), comp.end(), [](std::uint8_t b) { return b < 16; }));
    EXPECT_EQ(Apply(seq::ReverseComplementCodes, in), Apply(seq::ReverseBytes, comp)) << n;
    EXPECT_EQ(Apply(seq::ReverseBytes, Apply(seq::ReverseBytes, in)), in);
    Bytes reversed = in;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(Apply(seq::ReverseBytes, in), reversed);

    const Bytes codes = testing_bytes::Random(rng, n, 0, 15);
    EXPECT_EQ(Apply(seq::ComplementCodes, Apply(seq::ComplementCodes, codes)), codes);
  }
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    std::uint8_t out = 0;
    seq::ComplementCodes(&byte, 1, &out);
    EXPECT_EQ(out, seq::ComplementCode(byte & 15u)) << b;
  }
}

}  // namespace
