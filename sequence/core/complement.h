// Complement, reversal and reverse complement of base-code buffers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace seq {

// Each function writes exactly n bytes to dst, which must not overlap src.
// Complexity: one pass. Never throws.

// dst[k] = ComplementCode(src[k]): the low four bits reversed, higher bits dropped.
void ComplementCodes(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept;

// dst[k] = src[n - 1 - k], whatever the byte values.
void ReverseBytes(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept;

// dst[k] = ComplementCode(src[n - 1 - k]).
void ReverseComplementCodes(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept;

}  // namespace seq
