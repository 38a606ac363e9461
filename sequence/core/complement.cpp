/*
 * Forwards each buffer transform to the kernel set that simd::Active() gives, with no checks of
 * its own, so the caller must keep the buffers apart.
 */
#include "sequence/core/complement.h"

#include "sequence/core/simd/kernels.h"

namespace seq {

void ComplementCodes(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  simd::Active().complement(src, n, dst);
}

void ReverseBytes(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  simd::Active().reverse(src, n, dst);
}

void ReverseComplementCodes(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  simd::Active().reverseComplement(src, n, dst);
}

}  // namespace seq
