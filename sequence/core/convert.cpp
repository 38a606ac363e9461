/*
 * Converts letters and base codes through the active kernels.
 */
#include "sequence/core/convert.h"

#include "sequence/core/simd/kernels.h"

namespace seq {

bool SeqCharsToNums(const std::uint8_t* src, std::int32_t count, std::uint8_t* dst) noexcept {
  // A negative count would become a huge size_t below.
  if (count <= 0) return true;
  const auto n = static_cast<std::size_t>(count);
  // Fewer than n means a rejected letter.
  return simd::Active().charsToNums(src, n, dst) == n;
}

bool SeqNumsToChars(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  return simd::Active().numsToChars(src, n, dst);
}

}  // namespace seq
