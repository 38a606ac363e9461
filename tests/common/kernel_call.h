// One call of any kernel of struct Kernels, whatever its signature: n bytes
// from src (n / 3 codons for the codon names), the result bytes at out, or at
// text for the codon names, which read their names from names. Gives what the
// kernel returned as a number (0 for none, the A count for the base counts),
// so that tests and benchmarks can walk kKernelRows without a line a kernel.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sequence/core/simd/kernels.h"

namespace kernel_call {

using CodesFn = void (*)(const std::uint8_t*, std::size_t, std::uint8_t*) noexcept;
using CheckFn = bool (*)(const std::uint8_t*, std::size_t, std::uint8_t*) noexcept;
using CountFn = std::size_t (*)(const std::uint8_t*, std::size_t, std::uint8_t*) noexcept;
using BasesFn = seq::BaseCounts (*)(const std::uint8_t*, std::size_t) noexcept;
using NamesFn = void (*)(const std::uint8_t*, std::size_t, const seq::simd::NameSet*, char*) noexcept;
using LetterNamesFn = bool (*)(const std::uint8_t*, std::size_t, const seq::simd::NameSet*, char*) noexcept;

struct Place {
  std::uint8_t* out;
  char* text;
  const seq::simd::NameSet* names;
};

inline std::size_t Call(CodesFn k, const std::uint8_t* src, std::size_t n, const Place& p) {
  k(src, n, p.out);
  return 0;
}
inline std::size_t Call(CheckFn k, const std::uint8_t* src, std::size_t n, const Place& p) {
  return k(src, n, p.out) ? 1 : 0;
}
inline std::size_t Call(CountFn k, const std::uint8_t* src, std::size_t n, const Place& p) { return k(src, n, p.out); }
inline std::size_t Call(BasesFn k, const std::uint8_t* src, std::size_t n, const Place&) {
  return static_cast<std::size_t>(k(src, n).a);
}
inline std::size_t Call(NamesFn k, const std::uint8_t* src, std::size_t n, const Place& p) {
  k(src, n / 3, p.names, p.text);
  return 0;
}
inline std::size_t Call(LetterNamesFn k, const std::uint8_t* src, std::size_t n, const Place& p) {
  return k(src, n / 3, p.names, p.text) ? 1 : 0;
}

}  // namespace kernel_call
