// Translation of base codes into three-letter amino-acid names.
#pragma once

#include <cstdint>

#include "sequence/core/alphabet.h"
#include "sequence/core/codon_tables.h"
#include "sequence/core/simd/kernels.h"

namespace seq {

// The ambiguity resolution of one codon in the chosen table: visit the
// single bases of each byte's low four bits in the order T, G, C, A (b0
// outermost, b2 innermost), take the first name found as the reference,
// and give up at the first name that differs from it by its characters.
// Returns the reference's index into kAminoNames, or kUnnamed when the
// readings disagree or some byte allows no base. The translation evaluates
// it at compile time, for every entry of its name tables that is not three
// single bases.
// Complexity: at most 64 table reads. Never throws.
constexpr std::uint8_t AmbiguousCodonName(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2,
                                          CodonTable table) noexcept {
  // A plain array keeps the compile-time evaluation of both tables well
  // within clang's default step limit, and a name index, unlike a pointer,
  // can be tested in a constant expression also under GCC's
  // -fsanitize=undefined.
  const std::uint8_t* const codons = Codons(table).data();
  bool found = false;
  std::uint8_t reference = kUnnamed;
  const bool agree = ForEachReading(b0, b1, b2, [&](unsigned d0, unsigned d1, unsigned d2) {
    const std::uint8_t name = codons[CodonIndex(d0, d1, d2)];
    if (found) return SameName(kAminoNames[reference], kAminoNames[name]);
    found = true;
    reference = name;
    return true;
  });
  return agree ? reference : kUnnamed;
}

// The names NumsToAmi writes, for the chosen table: simd::kNibbleCodons
// entries by NibbleIndex of a codon, each the name's three characters and a
// zero byte, and the forms derived from them (simd::NameSet). Static data
// that lives as long as the library.
// Complexity: constant. Never throws.
const simd::NameSet* NameTable(CodonTable table) noexcept;

// Translates the codons of src (n base codes) starting at the 0-based offset,
// while at least three bytes remain, through the chosen codon table. Writes
// three characters per codon to dst, "Xxx" for a codon that cannot be named,
// and returns the number of codons. Never writes more than max(0, n - offset)
// bytes. A negative offset, n <= 0 or an offset
// leaving fewer than three bytes gives 0 and writes nothing.
// Complexity: one table read per codon, ambiguous or not. Never throws.
std::int32_t NumsToAmi(const std::uint8_t* src, std::int32_t n, std::int32_t offset, CodonTable table,
                       char* dst) noexcept;

}  // namespace seq
