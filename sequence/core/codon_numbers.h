// Codon numbers: one byte per sequence position naming the triplet that starts
// there, first base least significant (digit(x) + 4 * digit(y) + 16 * digit(z),
// 0..63). A triplet with a byte that has no base digit gets a marker byte
// instead: the triplet's first byte with bit 7 set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sequence/core/alphabet.h"

namespace seq {

// Writes exactly n bytes to dst (none for n <= 0): the codon number or
// marker of the triplet starting at each position of src. With circular set
// and n >= 3 the triplets of the last two positions wrap round to the start
// of src; otherwise those positions, and every position of a sequence of one
// or two bytes, hold the marker of their own byte. Every byte value is
// accepted. Complexity: one pass, no branch on the data. Never throws.
void SeqNumsToNum3s(const std::uint8_t* src, std::int32_t n, std::uint8_t* dst, bool circular) noexcept;

// Writes the codon numbers of every triplet of single bases that the three
// base codes allow, looping over the bits 8, 4, 2, 1 (T, G, C, A) with in1st
// outermost and in3rd innermost. Only those four bits of each argument count
// (-1 reads as N). Writes at most 64 bytes to dst and returns the count,
// which is 0 when some argument has none of the four bits.
// Complexity: at most 64 elements. Never throws.
std::size_t SeqNumToNum3Separated(std::int32_t in1st, std::int32_t in2nd, std::int32_t in3rd,
                                  std::uint8_t* dst) noexcept;

}  // namespace seq
