#include "sequence/core/simd/kernels.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "bytes.h"

namespace {

using seq::simd::Kernels;
using testing_bytes::Bytes;

std::vector<const Kernels*> AllAvailable() {
  std::size_t count = 0;
  const Kernels* const* list = seq::simd::Available(&count);
  return {list, list + count};
}

TEST(SimdKernels, ScalarIsAvailableLastAndActiveIsFirst) {
  const auto all = AllAvailable();
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back(), &seq::simd::kScalar);
  EXPECT_EQ(&seq::simd::Active(), all.front());
  for (const Kernels* k : all) EXPECT_TRUE(k->supported()) << k->name;
}

// Every kernel equals the scalar reference at every start alignment 0..79
// and every length 0..399, and writes nothing past n.
TEST(SimdKernels, EqualScalarAtEveryAlignmentAndLength) {
  constexpr std::size_t kMaxAlign = 80, kMaxLength = 400, kGuard = 16;
  std::mt19937 rng(23);
  const Bytes any = testing_bytes::Random(rng, kMaxAlign + kMaxLength);
  Bytes codes = testing_bytes::Random(rng, kMaxAlign + kMaxLength, 1, 15);

  for (const Kernels* k : AllAvailable()) {
    SCOPED_TRACE(k->name);
    for (std::size_t align = 0; align < kMaxAlign; ++align)
      for (std::size_t n = 0; n < kMaxLength; ++n) {
        const std::uint8_t* src = any.data() + align;
        Bytes want(n + kGuard, 0xEE), got(n + kGuard + align, 0xEE);
        std::uint8_t* out = got.data() + align;  // the destination at the same alignment
        seq::simd::kScalar.reverse(src, n, want.data());
        k->reverse(src, n, out);
        ASSERT_EQ(Bytes(out, out + n + kGuard), want) << "reverse align " << align << " n " << n;
        seq::simd::kScalar.reverseComplement(src, n, want.data());
        k->reverseComplement(src, n, out);
        ASSERT_EQ(Bytes(out, out + n + kGuard), want) << "reverseComplement align " << align << " n " << n;

        // Valid codes, then one bad byte at a position that moves with n.
        const std::uint8_t* codeSrc = codes.data() + align;
        ASSERT_TRUE(seq::simd::kScalar.numsToChars(codeSrc, n, want.data()));
        ASSERT_TRUE(k->numsToChars(codeSrc, n, out));
        ASSERT_EQ(Bytes(out, out + n + kGuard), want) << "numsToChars align " << align << " n " << n;
        if (n > 0) {
          const std::size_t at = align + (n * 7 + align) % n;
          const std::uint8_t saved = codes[at];
          codes[at] = (n & 1) ? 0 : static_cast<std::uint8_t>(16 + (n % 240));
          EXPECT_FALSE(k->numsToChars(codeSrc, n, out)) << "align " << align << " n " << n;
          EXPECT_EQ(out[n], 0xEE);
          codes[at] = saved;
        }
      }
  }
}

}  // namespace
