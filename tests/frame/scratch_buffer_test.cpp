// The scratch buffer: where a placed buffer starts, that all its bytes lie
// in its block (the sanitizer build catches a write past it), and what it
// asks the heap for.
#include "frame/scratch_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

using frame::ScratchBuffer;

TEST(ScratchBuffer, APlacedBufferStartsAtTheOffsetAskedFor) {
  constexpr std::uintptr_t kPage = ScratchBuffer::kPage;
  for (const std::size_t size : {0u, 1u, 511u, 512u, 4096u, 61440u, 61441u, 100000u})
    for (const std::uintptr_t offset : {std::uintptr_t{0}, std::uintptr_t{1}, std::uintptr_t{63}, kPage - 1,
                                        std::uintptr_t{0} - 64, std::uintptr_t{0} - 100001}) {
      ScratchBuffer placed(size, offset);
      ASSERT_TRUE(placed) << size;
      if (size >= ScratchBuffer::kPlacedFrom && size <= ScratchBuffer::kPlacedUpTo) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(placed.data()) % kPage, offset % kPage) << size << " bytes";
      }
      std::memset(placed.data(), 'A', size);
      if (size > 0) {
        EXPECT_EQ(placed.data()[size - 1], 'A');
      }
    }
}

TEST(ScratchBuffer, AsksForTheBytesItsCommentStates) {
  const struct {
    std::size_t size;
    bool placed;
    std::size_t bytes;
  } cases[] = {
      {0, false, 1},          {0, true, 1},          {511, true, 511},   {512, false, 512},
      {512, true, 4608},      {61440, true, 65536},  {61441, true, 61441}, {1u << 20, true, 1u << 20},
  };
  for (const auto& c : cases) EXPECT_EQ(ScratchBuffer::BlockSize(c.size, c.placed), c.bytes) << c.size;
}

}  // namespace
