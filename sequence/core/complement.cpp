#include "sequence/core/complement.h"

#include "sequence/core/alphabet.h"

namespace seq {

void ComplementCodes(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  for (std::size_t k = 0; k < n; ++k) dst[k] = ComplementCode(src[k]);
}

void ReverseBytes(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  const std::uint8_t* from = src + n;
  for (std::size_t k = 0; k < n; ++k) dst[k] = *--from;
}

void ReverseComplementCodes(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  const std::uint8_t* from = src + n;
  for (std::size_t k = 0; k < n; ++k) dst[k] = ComplementCode(*--from);
}

}  // namespace seq
