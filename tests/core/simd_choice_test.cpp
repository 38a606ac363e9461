// The kernel choice (choice.h): whatever either of its two words holds, the
// sets it gives are ones this CPU runs, and the offered list is exactly the
// compiled sets whose support test passes, best first.
#include "sequence/core/simd/choice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "sequence/core/simd/kernels.h"

namespace {

using seq::simd::Kernels;

// Every set of the mask's list runs on this CPU, and the list ends in kScalar.
void ExpectOnlySupported(std::size_t mask, const std::string& what) {
  const seq::simd::KernelList found = seq::simd::ListFor(mask);
  ASSERT_GE(found.count, 1u) << what;
  EXPECT_EQ(found.list[found.count - 1], &seq::simd::kScalar) << what;
  for (std::size_t i = 0; i < found.count; ++i) EXPECT_TRUE(found.list[i]->supported()) << what << ": " << found.list[i]->name;
}

// Every value in either byte, the other holding what the detection stored,
// and both bytes as they start: the choice is the detection's, and a byte
// that disagrees sends it back to the detection, which mends both.
TEST(SimdChoice, AnyValueOfEitherBytePicksOnlySetsThisCpuRuns) {
  const std::size_t detected = seq::simd::DetectSets();
  int detections = 0;
  const auto detect = [&] {
    ++detections;
    return seq::simd::DetectSets();
  };
  for (const bool first : {true, false})
    for (unsigned value = 0; value < 256; ++value) {
      const std::string what = std::string(first ? "held" : "check") + " = " + std::to_string(value);
      std::atomic<std::uint8_t> held{0}, check{0};
      detections = 0;
      EXPECT_EQ(seq::simd::ChosenSets(held, check, detect), detected) << "bytes as they start";
      EXPECT_EQ(detections, 1);
      (first ? held : check).store(static_cast<std::uint8_t>(value));
      detections = 0;
      const std::size_t mask = seq::simd::ChosenSets(held, check, detect);
      EXPECT_EQ(mask, detected) << what;
      ExpectOnlySupported(mask, what);
      // Mended: the next use takes the stored choice without detecting.
      EXPECT_EQ(seq::simd::ChosenSets(held, check, detect), detected) << what;
      EXPECT_LE(detections, 1) << what;
    }
}

// The offered sets are the compiled ones that pass their support test, in
// the same order; the ones this CPU lacks are named in the output.
TEST(SimdChoice, OffersExactlyTheCompiledSetsThisCpuRuns) {
  std::size_t compiledCount = 0, availableCount = 0;
  const Kernels* const* compiled = seq::simd::Compiled(&compiledCount);
  const Kernels* const* available = seq::simd::Available(&availableCount);
  std::size_t next = 0;
  for (std::size_t i = 0; i < compiledCount; ++i) {
    if (!compiled[i]->supported()) {
      std::printf("this CPU lacks the %s kernel set: its kernels are not run here\n", compiled[i]->name);
      continue;
    }
    ASSERT_LT(next, availableCount);
    EXPECT_EQ(available[next++], compiled[i]) << compiled[i]->name;
  }
  EXPECT_EQ(next, availableCount);
  EXPECT_EQ(&seq::simd::Active(), available[0]);
}

}  // namespace
