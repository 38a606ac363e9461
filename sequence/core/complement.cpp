#include "sequence/core/complement.h"

#include "sequence/core/alphabet.h"
#include "sequence/core/simd/kernels.h"

namespace seq {

// The compiler vectorises these bit operations by itself.
void ComplementCodes(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  for (std::size_t k = 0; k < n; ++k) dst[k] = ComplementCode(src[k]);
}

void ReverseBytes(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  simd::Active().reverse(src, n, dst);
}

void ReverseComplementCodes(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  simd::Active().reverseComplement(src, n, dst);
}

}  // namespace seq
