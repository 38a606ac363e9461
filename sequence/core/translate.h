// Translation of base codes into three-letter amino-acid names.
#pragma once

#include <cstdint>

#include "sequence/core/codon_tables.h"

namespace seq {

// The name every reading of an ambiguous codon gives in the chosen table, by
// the literal procedure: visit the single bases of each byte's low four bits
// in the order T, G, C, A (b0 outermost), compare each name with the first
// one found, and give up at the first difference. Returns nullptr when the
// readings disagree or some byte allows no base; otherwise a pointer into
// kAminoNames. This is the reference the translation tables are checked
// against; NumsToAmi itself never calls it.
// Complexity: at most 64 table reads. Never throws.
const AminoName* AmbiguousCodonToAmi(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2,
                                     CodonTable table) noexcept;

// Translates the codons of src (n base codes) starting at the 0-based offset,
// while at least three bytes remain, through the standard table or, with orf
// set, the ORF table. Writes three characters per codon to dst, "Xxx" for a
// codon that cannot be named, and returns the number of codons. Never writes
// more than max(0, n - offset) bytes. A negative offset, n <= 0 or an offset
// leaving fewer than three bytes gives 0 and writes nothing.
// Complexity: one table read per codon, ambiguous or not. Never throws.
std::int32_t NumsToAmi(const std::uint8_t* src, std::int32_t n, std::int32_t offset, bool orf,
                       char* dst) noexcept;

}  // namespace seq
