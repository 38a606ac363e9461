// The base-code alphabet: IUPAC letters to and from 4-bit base codes
// (bit 1 = A, 2 = C, 4 = G, 8 = T; U is held as T), the complement rule and
// base digits, which the kernels share (simd/bases.h), and the readings of
// ambiguous codons.
#pragma once

#include <cstdint>

#include "sequence/core/simd/bases.h"

namespace seq {

// The readings of three base codes: calls visit(d0, d1, d2) with the base
// digits of every codon of single bases they allow, visiting the bits 8, 4,
// 2, 1 (T, G, C, A) of each code with the first outermost and the third
// innermost, and reading no other bit. Stops at the first visit that gives
// false, and then gives false itself.
// Complexity: at most 64 visits. Never throws.
template <class Visit>
constexpr bool ForEachReading(std::uint32_t first, std::uint32_t second, std::uint32_t third, Visit visit) noexcept {
  // The single bases in the order of the visit, as bits and as base digits;
  // plain arrays keep the compile-time tables built over this within clang's
  // default step limit.
  constexpr unsigned kBit[4] = {8, 4, 2, 1};    // T, G, C, A
  constexpr unsigned kDigit[4] = {3, 2, 1, 0};  // kBaseDigit of each bit
  for (unsigned i = 0; i < 4; ++i) {
    if ((first & kBit[i]) == 0) continue;
    for (unsigned j = 0; j < 4; ++j) {
      if ((second & kBit[j]) == 0) continue;
      for (unsigned k = 0; k < 4; ++k)
        if ((third & kBit[k]) != 0 && !visit(kDigit[i], kDigit[j], kDigit[k])) return false;
    }
  }
  return true;
}

}  // namespace seq
