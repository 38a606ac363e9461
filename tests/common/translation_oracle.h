// The translation worked out apart from the product, for tests and fuzzers
// to check it against: the ambiguity resolution as the set of names each
// triple of low nibbles reaches, which does not depend on the order in which
// the codons are visited, and the two-step rule on top of it.
#pragma once

#include <array>
#include <cstdint>

#include "sequence/core/alphabet.h"
#include "sequence/core/codon_tables.h"

namespace reference {

// For every low-nibble triple, by NibbleIndex, the index into kAminoNames
// of the name shared by every codon of single bases it allows, or kUnnamed
// when they disagree or some nibble allows no base. Three single bases give
// their own entry.
constexpr std::array<std::uint8_t, 4096> ResolveByNibbles(const seq::CodonNames& codons) noexcept {
  static_assert(seq::kAminoNameCount <= 32, "the name sets below are 32-bit masks");
  std::array<std::uint8_t, 4096> table{};
  for (std::uint32_t b0 = 0; b0 < 16; ++b0)
    for (std::uint32_t b1 = 0; b1 < 16; ++b1)
      for (std::uint32_t b2 = 0; b2 < 16; ++b2) {
        std::uint32_t reached = 0;
        for (unsigned a = 0; a < 4; ++a)
          for (unsigned b = 0; b < 4; ++b)
            for (unsigned c = 0; c < 4; ++c)
              if ((b0 >> a & 1u) && (b1 >> b & 1u) && (b2 >> c & 1u))
                reached |= 1u << codons[seq::CodonIndex(a, b, c)];
        std::uint8_t name = seq::kUnnamed;
        if (reached != 0 && (reached & (reached - 1)) == 0) {
          name = 0;
          while ((reached >> name) != 1u) ++name;
        }
        table[seq::NibbleIndex(b0, b1, b2)] = name;
      }
  return table;
}

// The name sets of every nibble triple, for each table.
struct Resolved {
  std::array<std::uint8_t, 4096> standard = ResolveByNibbles(seq::kStandardCodons);
  std::array<std::uint8_t, 4096> orf = ResolveByNibbles(seq::kOrfCodons);
  const std::array<std::uint8_t, 4096>& of(seq::CodonTable table) const {
    return table == seq::CodonTable::kOrf ? orf : standard;
  }
};

// The two-step rule: an exact lookup when all three whole bytes are single
// bases, otherwise the name every reading of the low four bits shares, and
// "Xxx" (kUnnamed) when there is none. Gives the name's entry in kAminoNames.
inline const seq::AminoName& TwoStep(const Resolved& resolved, std::uint8_t b0, std::uint8_t b1, std::uint8_t b2,
                                     seq::CodonTable table) {
  const auto& digit = seq::kBaseDigit;
  if (digit[b0] < 4 && digit[b1] < 4 && digit[b2] < 4)
    return seq::kAminoNames[seq::Codons(table)[seq::CodonIndex(digit[b0], digit[b1], digit[b2])]];
  return seq::kAminoNames[resolved.of(table)[seq::NibbleIndex(b0, b1, b2)]];
}

}  // namespace reference
