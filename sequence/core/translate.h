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
  // The single bases in the order of the visit, as bits and as base digits.
  constexpr unsigned kBit[4] = {8, 4, 2, 1};    // T, G, C, A
  constexpr unsigned kDigit[4] = {3, 2, 1, 0};  // kBaseDigit of each bit
  static_assert(kBaseDigit[kBit[0]] == kDigit[0] && kBaseDigit[kBit[1]] == kDigit[1] &&
                kBaseDigit[kBit[2]] == kDigit[2] && kBaseDigit[kBit[3]] == kDigit[3]);
  // Plain arrays keep the compile-time evaluation of both tables well within
  // clang's default step limit, and a name index, unlike a pointer, can be
  // tested in a constant expression also under GCC's -fsanitize=undefined.
  const std::uint8_t* const codons = Codons(table).data();
  bool found = false;
  std::uint8_t reference = kUnnamed;
  for (unsigned i = 0; i < 4; ++i) {
    if ((b0 & kBit[i]) == 0) continue;
    for (unsigned j = 0; j < 4; ++j) {
      if ((b1 & kBit[j]) == 0) continue;
      for (unsigned k = 0; k < 4; ++k) {
        if ((b2 & kBit[k]) == 0) continue;
        const std::uint8_t name = codons[CodonIndex(kDigit[i], kDigit[j], kDigit[k])];
        if (!found) {
          found = true;
          reference = name;
        } else if (!SameName(kAminoNames[reference], kAminoNames[name])) {
          return kUnnamed;
        }
      }
    }
  }
  return reference;
}

// The names NumsToAmi writes, for the chosen table: simd::kNibbleCodons
// entries by NibbleIndex of a codon, each the name's three characters and a
// zero byte. Static data that lives as long as the library.
// Complexity: constant. Never throws.
const simd::NameBytes* NameTable(CodonTable table) noexcept;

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
