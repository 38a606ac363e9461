// The two bytes that keep the kernel choice, seen from a detection that is
// not this CPU's: a choice is taken only while held is not 0 and the bytes
// are each other's complement, so a held byte of 0 (no store writes it: it
// holds the mask plus one) sends the call to the detection whatever the
// check byte holds, its complement 0xFF included.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "sequence/core/simd/choice.h"

namespace {

// A detection that finds no optional set: the scalar list only.
constexpr std::size_t kNoSets = 0;

TEST(ChoiceBytes, AHeldByteOfZeroIsNoChoiceWhateverTheCheckByteHolds) {
  static constexpr seq::simd::KernelLists kLists = seq::simd::AllLists();
  int detections = 0;
  const auto detect = [&] {
    ++detections;
    return kNoSets;
  };
  for (unsigned check = 0; check < 256; ++check) {
    std::atomic<std::uint8_t> held{0}, checkByte{static_cast<std::uint8_t>(check)};
    detections = 0;
    EXPECT_EQ(seq::simd::ChosenSets(held, checkByte, detect), kNoSets) << "check = " << check;
    EXPECT_EQ(detections, 1) << "check = " << check;
    // Mended: the detection's mask, stored plus one, and its complement.
    EXPECT_EQ(held.load(), kNoSets + 1) << "check = " << check;
    EXPECT_EQ(checkByte.load(), static_cast<std::uint8_t>(~(kNoSets + 1))) << "check = " << check;
    held.store(0);
    checkByte.store(static_cast<std::uint8_t>(check));
    EXPECT_EQ(&seq::simd::ChosenList(kLists, held, checkByte, detect), &kLists[kNoSets]) << "check = " << check;
  }
}

// A stored choice is taken as it is, without detecting: every mask a byte
// pair can hold comes back.
TEST(ChoiceBytes, AStoredMaskComesBackWithoutDetecting) {
  for (std::size_t mask = 0; mask < 255; ++mask) {
    std::atomic<std::uint8_t> held{0}, check{0};
    int detections = 0;
    const auto detect = [&] {
      ++detections;
      return mask;
    };
    EXPECT_EQ(seq::simd::ChosenSets(held, check, detect), mask);
    EXPECT_EQ(seq::simd::ChosenSets(held, check, detect), mask);
    EXPECT_EQ(detections, 1) << "mask = " << mask;
  }
}

}  // namespace
