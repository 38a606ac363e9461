// Filters and base counts over sequence text as a user types or pastes it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sequence/core/simd/bases.h"

namespace seq {

// Keeps the 17 nucleotide letters (either case, each in its own case) and
// gaps, dropping every other byte. Writes at most n bytes to dst and returns
// the number written. Complexity: one pass. Never throws.
std::size_t DnaFilter(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept;

// Keeps every ASCII letter, lower-cased, and writes "x" for each gap,
// dropping every other byte. Writes at most n bytes; returns the count.
std::size_t LetterFilter(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept;

// Counts A, C, G, T/U (either case) and everything else. The counts add up
// to n for any n a host string can have (below 2^31).
BaseCounts CountBases(const std::uint8_t* src, std::size_t n) noexcept;

}  // namespace seq
