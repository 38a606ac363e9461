// The translation worked out apart from the product, for tests and fuzzers
// to check it against: the codon tables from the genetic code as written in
// genetic_code.h, the ambiguity resolution as the set of names each triple of
// low nibbles reaches, which does not depend on the order in which the
// codons are visited, and the two-step rule on top of it. Only the stored
// names (kAminoNames) are the product's, found by their text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sequence/core/alphabet.h"
#include "sequence/core/codon_tables.h"
#include "tests/common/genetic_code.h"

namespace reference {

// A table of genetic_code.h as indices into kAminoNames; kUnnamed for a
// name that kAminoNames lacks, so that no table check can pass on it.
template <std::size_t N>
constexpr seq::CodonNames CodonsFrom(const genetic_code::Family (&lines)[N]) noexcept {
  const auto names = genetic_code::Expand(lines);
  seq::CodonNames codons{};
  for (std::size_t i = 0; i < 64; ++i) {
    std::uint8_t k = 0;
    while (k < seq::kAminoNameCount && std::string_view(seq::kAminoNames[k].c, 3) != names[i]) ++k;
    codons[i] = k < seq::kAminoNameCount ? k : seq::kUnnamed;
  }
  return codons;
}
inline constexpr seq::CodonNames kStandardCodons = CodonsFrom(genetic_code::kStandard);
inline constexpr seq::CodonNames kOrfCodons = CodonsFrom(genetic_code::kOrf);
inline const seq::CodonNames& CodonsOf(seq::CodonTable table) {
  return table == seq::CodonTable::kOrf ? kOrfCodons : kStandardCodons;
}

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
                reached |= 1u << codons[16 * a + 4 * b + c];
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
  std::array<std::uint8_t, 4096> standard = ResolveByNibbles(kStandardCodons);
  std::array<std::uint8_t, 4096> orf = ResolveByNibbles(kOrfCodons);
  const std::array<std::uint8_t, 4096>& of(seq::CodonTable table) const {
    return table == seq::CodonTable::kOrf ? orf : standard;
  }
};

// The two-step rule: an exact lookup when all three whole bytes are single
// bases (1 A, 2 C, 4 G, 8 T), otherwise the name every reading of the low
// four bits shares, and "Xxx" (kUnnamed) when there is none. Gives the name's
// entry in kAminoNames.
inline const seq::AminoName& TwoStep(const Resolved& resolved, std::uint8_t b0, std::uint8_t b1, std::uint8_t b2,
                                     seq::CodonTable table) {
  const auto digit = [](std::uint8_t b) -> unsigned { return b == 1 ? 0 : b == 2 ? 1 : b == 4 ? 2 : b == 8 ? 3 : 4; };
  if (digit(b0) < 4 && digit(b1) < 4 && digit(b2) < 4)
    return seq::kAminoNames[CodonsOf(table)[16 * digit(b0) + 4 * digit(b1) + digit(b2)]];
  return seq::kAminoNames[resolved.of(table)[seq::NibbleIndex(b0, b1, b2)]];
}

}  // namespace reference
