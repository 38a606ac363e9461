// The bench's input strings: where their text lies, and that the record the
// plug-in reads is the text the bench wrote.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "emulator/string_record.h"
#include "runner/bench/host.h"

namespace emu::bench {
namespace {

TEST(BenchInput, TextLiesWhereThePlacementSays) {
  for (const Placement placement : {Placement::kOdd, Placement::kPage})
    for (const std::size_t size : {std::size_t{1}, std::size_t{255}, kPageSize - 1, kPageSize, 3 * kPageSize + 5}) {
      SetPlacement(placement);
      Input input(size);
      const auto text = reinterpret_cast<std::uintptr_t>(input.bytes());
      if (placement == Placement::kPage) EXPECT_EQ(text % kPageSize, 0u) << size << " bytes";
      else EXPECT_EQ(text % 2, 1u) << size << " bytes";
      // The whole text is the input's to write, and the record reads it.
      std::memset(input.bytes(), 'G', size);
      input.bytes()[size - 1] = 'T';
      const std::string_view read = TextOf(input.handle());
      EXPECT_EQ(read.data(), input.bytes());
      EXPECT_EQ(read.size(), size);
      EXPECT_EQ(read.back(), 'T');
      EXPECT_EQ(input.handle()->buffer[0], '\x01') << "the header byte just before the text";
    }
  SetPlacement(Placement::kOdd);
}

}  // namespace
}  // namespace emu::bench
