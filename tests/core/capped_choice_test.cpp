// The choice as a capped bench build compiles it (SEQ_SIMD_BEST=<set>, one
// program a set): it holds the named set and those after it in the
// description's order, then the scalar set, and a CPU's sets land on those
// entries, whatever better sets the CPU has.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "sequence/core/simd/choice.h"
#include "sequence/core/simd/cpu.h"

#if SEQ_SIMD_X86
#include <cpuid.h>
#endif

namespace {

using seq::simd::cpu::kSets;
using seq::simd::cpu::kSetCount;

constexpr std::string_view kBest = SEQ_STRINGIZE(SEQ_SIMD_BEST);

// The description's place of the named set; kSetCount for scalar.
std::size_t PlaceOfBest() {
  std::size_t i = 0;
  while (i < kSetCount && kSets[i].name != kBest) ++i;
  return i;
}

TEST(CappedChoice, HoldsTheNamedSetAndThoseAfterIt) {
#if SEQ_SIMD_X86
  const std::size_t best = PlaceOfBest();
  ASSERT_TRUE(best < kSetCount || kBest == "scalar") << kBest;
  std::string want, got;
  for (std::size_t i = best; i < kSetCount; ++i) want.append(kSets[i].name).append(" ");
  want += "scalar ";
  for (const seq::simd::Kernels* k : seq::simd::kCompiledSets) got.append(k->name).append(" ");
  EXPECT_EQ(got, want);
#else
  GTEST_SKIP() << "no vector sets on this target";
#endif
}

#if SEQ_SIMD_X86
// A CPU with every feature gets every set held; one with SSSE3 alone gets
// the SSSE3 set's entry, wherever the cap leaves it in the list.
TEST(CappedChoice, ACpuGetsTheHeldSetsItRuns) {
  const seq::simd::cpu::Registers everything{13, bit_SSSE3 | bit_POPCNT | bit_OSXSAVE | bit_AVX,
                                             bit_AVX2 | bit_AVX512F | bit_AVX512BW | bit_AVX512VL,
                                             bit_AVX512VBMI | bit_AVX512VBMI2, 0xE7};
  const seq::simd::cpu::Registers ssse3{13, bit_SSSE3, 0, 0, 0};
  const auto names = [](std::size_t mask) {
    std::string s;
    const seq::simd::KernelList list = seq::simd::ListFor(mask);
    for (std::size_t i = 0; i < list.count; ++i) s.append(list.list[i]->name).append(" ");
    return s;
  };
  std::string all;
  for (const seq::simd::Kernels* k : seq::simd::kCompiledSets) all.append(k->name).append(" ");
  EXPECT_EQ(names(seq::simd::SetsFor(everything)), all);
  EXPECT_EQ(names(seq::simd::SetsFor(ssse3)), PlaceOfBest() <= static_cast<std::size_t>(seq::simd::cpu::Set::ssse3)
                                                  ? "ssse3 scalar "
                                                  : "scalar ");
}
#endif

}  // namespace
