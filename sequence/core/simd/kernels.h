// Interchangeable implementations of the byte-wise core loops: the plain
// scalar reference and vector kernels for CPUs that have the instructions.
// No result depends on which one runs; tests and benchmarks compare them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace seq::simd {

struct Kernels {
  const char* name;
  bool (*supported)() noexcept;
  // ReverseBytes: dst[k] = src[n - 1 - k].
  void (*reverse)(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept;
  // ReverseComplementCodes: dst[k] = ComplementCode(src[n - 1 - k]).
  void (*reverseComplement)(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept;
  // SeqNumsToChars: letters of codes 1..15; false if any byte is 0 or >= 16.
  bool (*numsToChars)(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept;
};

// The plain loops every other implementation must equal.
extern const Kernels kScalar;

// Implementations this CPU can run, best first, kScalar last; count in *count.
const Kernels* const* Available(std::size_t* count) noexcept;

// The best available implementation, chosen on first use.
const Kernels& Active() noexcept;

}  // namespace seq::simd
