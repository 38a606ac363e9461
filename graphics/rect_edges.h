// The rectangle a drawing method works on, from the position and size the
// host passes. Header-only and free of Windows types, so the arithmetic is
// also checked natively under the sanitizers.
#pragma once

#include <cstdint>

namespace vyr {

// The four edges in the order of a Windows RECT.
struct Edges {
  std::int32_t left;
  std::int32_t top;
  std::int32_t right;
  std::int32_t bottom;
};

// a + b in 32 bits, wrapping at the ends of the range. The addition is done
// unsigned, where wrapping is defined, and converted back (modular since
// C++20), so no signed overflow can occur.
constexpr std::int32_t WrappingSum(std::int32_t a, std::int32_t b) noexcept {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// left = x, top = y, right = x + width, bottom = y + height. Zero and
// negative sizes pass through as they are: nothing is clamped or swapped.
constexpr Edges EdgesFrom(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) noexcept {
  return Edges{x, y, WrappingSum(x, width), WrappingSum(y, height)};
}

}  // namespace vyr
