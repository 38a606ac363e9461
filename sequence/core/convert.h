// Conversions between sequence text and base codes, a whole buffer at a time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace seq {

// Applies the letter rule to count bytes of src and writes each code at the
// same position of dst (at least count bytes). A count of 0 or less converts
// nothing and gives true. At the first byte the rule rejects it stops and
// returns false: the codes of the bytes before it are written, the rest of
// dst is untouched. Complexity: one pass. Never throws.
bool SeqCharsToNums(const std::uint8_t* src, std::int32_t count, std::uint8_t* dst) noexcept;

// Writes the upper-case letter of each of n base codes (kCodeToLetter) to
// dst and returns true. If any byte is 0 or 16 and above it returns false,
// and the contents of dst are then unspecified. Complexity: one pass, no
// early exit. Never throws.
bool SeqNumsToChars(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept;

}  // namespace seq
