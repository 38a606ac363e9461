#include "sequence/core/convert.h"

#include <cstring>

#include "sequence/core/alphabet.h"
#include "sequence/core/simd/kernels.h"

namespace seq {
namespace {

// Bytes converted per block: small enough for the stack, large enough that
// the per-block check and copy cost little.
constexpr std::size_t kBlock = 64;

}  // namespace

bool SeqCharsToNums(const std::uint8_t* src, std::int32_t count, std::uint8_t* dst) noexcept {
  if (count <= 0) return true;
  const auto n = static_cast<std::size_t>(count);
  std::size_t i = 0;
  // Whole blocks go through a local buffer, so a rejected byte never lets a
  // code past it reach dst; the block with the rejected byte is redone byte
  // by byte below.
  for (; i + kBlock <= n; i += kBlock) {
    std::uint8_t codes[kBlock];
    std::uint8_t all = 0xFF;
    for (std::size_t k = 0; k < kBlock; ++k) {
      codes[k] = kByteToCode[src[i + k]];
      all = static_cast<std::uint8_t>(all & (codes[k] != 0 ? 0xFF : 0));
    }
    if (all == 0) break;
    std::memcpy(dst + i, codes, kBlock);
  }
  for (; i < n; ++i) {
    const std::uint8_t code = kByteToCode[src[i]];
    if (code == 0) return false;
    dst[i] = code;
  }
  return true;
}

bool SeqNumsToChars(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  return simd::Active().numsToChars(src, n, dst);
}

}  // namespace seq
