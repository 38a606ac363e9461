// The scalar reference of every kernel: one byte at a time, written as the
// rules read.
#include "sequence/core/alphabet.h"
#include "sequence/core/simd/kernels.h"

namespace seq::simd {
namespace {

bool Always() noexcept { return true; }

void Reverse(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  for (std::size_t k = 0; k < n; ++k) dst[k] = src[n - 1 - k];
}

void ReverseComplement(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  for (std::size_t k = 0; k < n; ++k) dst[k] = ComplementCode(src[n - 1 - k]);
}

bool NumsToChars(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  unsigned bad = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t b = src[i];
    dst[i] = static_cast<std::uint8_t>(kCodeToLetter[b & 15u]);
    // b - 1 wraps 0 to 255, so one compare rejects both 0 and 16..255.
    bad |= static_cast<std::uint8_t>(b - 1u) >= 15u ? 1u : 0u;
  }
  return bad == 0;
}

}  // namespace

const Kernels kScalar = {"scalar", Always, Reverse, ReverseComplement, NumsToChars};

}  // namespace seq::simd
