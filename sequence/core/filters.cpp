/*
 * Passes sequence text to the active kernels; the filters return how many bytes they kept, which
 * the caller needs as the length of dst.
 */
#include "sequence/core/filters.h"

#include "sequence/core/simd/kernels.h"

namespace seq {

std::size_t DnaFilter(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  return simd::Active().dnaFilter(src, n, dst);
}

std::size_t LetterFilter(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  return simd::Active().letterFilter(src, n, dst);
}

BaseCounts CountBases(const std::uint8_t* src, std::size_t n) noexcept {
  return simd::Active().countBases(src, n);
}

}  // namespace seq
