// Where a string method asks its scratch buffer's first byte to lie within
// its 4 KiB page, against where its input lies (sequence/string_method.h).
// The buffer holds any offset, so no result depends on it; what does is
// that the stores stay clear of the loads modulo 4 KiB and fall on whole
// 64-byte lines:
// - a forward output (output byte k from input byte lead + k) lies one line
//   before the input byte it comes from;
// - a backward output (output byte size - 1 - k from input byte k) ends on
//   the line boundary at or before the input's start offset mirrored.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "frame/host_string.h"
#include "sequence/string_method.h"

namespace {

constexpr std::uintptr_t kPage = 4096, kLine = 64;

// Input addresses at every offset of a page (host text sits at odd ones),
// past the page's start, and sizes on and off whole lines.
template <class Check>
void ForEachInput(Check check) {
  for (std::uintptr_t at = 3 * kPage; at < 4 * kPage; ++at)
    for (const std::size_t size : {std::size_t{512}, std::size_t{1000}, std::size_t{4096}, std::size_t{60001}}) {
      const frame::ByteView text{reinterpret_cast<const std::uint8_t*>(at), size};
      check(text, at, size);
    }
}

TEST(OutputPlacement, AForwardOutputLiesOneLineBeforeTheInputByteItComesFrom) {
  ForEachInput([](const frame::ByteView& text, std::uintptr_t at, std::size_t size) {
    for (const std::size_t lead : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{200}}) {
      const std::uintptr_t out = gelvo::OutputPageOffset(text, gelvo::Flow::kForward, lead);
      ASSERT_EQ((at + lead - out) % kPage, kLine) << "input at " << at << ", " << size << " bytes, lead " << lead;
    }
  });
}

TEST(OutputPlacement, ABackwardOutputEndsOnTheLineAtOrBeforeTheMirroredInputStart) {
  ForEachInput([](const frame::ByteView& text, std::uintptr_t at, std::size_t size) {
    const std::uintptr_t end = gelvo::OutputPageOffset(text, gelvo::Flow::kBackward, 0) + size;
    const std::uintptr_t mirrored = (kPage - at % kPage) % kPage;
    ASSERT_EQ(end % kLine, 0u) << "input at " << at << ", " << size << " bytes";
    ASSERT_LT((mirrored - end) % kPage, kLine) << "input at " << at << ", " << size << " bytes";
  });
}

}  // namespace
