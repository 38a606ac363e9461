// Sequence text straight to codon numbers or amino-acid names: the letters
// are checked and converted as the kernels load them (lettersToNumbers,
// lettersToNames), with no block of codes as long as the text. The results
// are those of converting the whole text first (SeqCharsToNums) and then
// working on its codes, and so is every failure.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sequence/core/codon_tables.h"
#include "sequence/core/simd/kernels.h"

namespace seq {

// The letters the letters-only check (before the offset and after the last
// codon) converts at a time, through a buffer of codes of this size on the
// stack, which with the rest of the frame stays under one page, so the
// 32-bit build needs no stack probe. The kernels that check and convert
// the codons' letters bound their own work space and take any length, so
// by default all of them go to one kernel call (kWholeText).
inline constexpr std::size_t kLetterPiece = simd::kLetterPiece;
inline constexpr std::size_t kWholeText = SIZE_MAX;

// SeqCharsToNums of the n bytes of text, then SeqNumsToNum3s of their codes
// with the wrap-round: writes exactly n bytes to dst (none for n <= 0) and
// returns true, or returns false when the letter rule rejects any byte of
// the text, dst then holding anything. `piece` (at least 3) only sets
// where the kernel calls break, and the check's pieces (at most
// kLetterPiece), for tests; no result depends on it. The translation takes
// the largest multiple of three at most this long, so its pieces hold whole
// codons. Complexity: one pass. Never throws.
bool SeqCharsToNum3s(const std::uint8_t* text, std::int32_t n, std::uint8_t* dst,
                     std::size_t piece = kWholeText) noexcept;

// SeqCharsToNums of the n bytes of text, then NumsToAmi of their codes from
// the offset: the number of codons written to dst (three characters each,
// never more than max(0, n - offset) bytes), or -1 when the letter rule
// rejects any byte of the text, before the offset and after the last codon
// included; dst then holds anything. `piece` as above.
// Complexity: one pass. Never throws.
std::int32_t SeqCharsToAmi(const std::uint8_t* text, std::int32_t n, std::int32_t offset, CodonTable table, char* dst,
                           std::size_t piece = kWholeText) noexcept;

}  // namespace seq
