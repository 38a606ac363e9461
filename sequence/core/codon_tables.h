// Amino-acid names and the two codon tables of translation: the standard
// genetic code and the open-reading-frame table, which names only the start
// and the stop codons. Both are indexed by the codon table index
// 16 * digit(first) + 4 * digit(second) + digit(third), first base most
// significant (AAA = 0, AAC = 1, ..., ATG = 14, ..., TTT = 63).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "sequence/core/alphabet.h"

namespace seq {

// Three characters, no terminator; translation copies exactly these three.
struct AminoName {
  char c[3];
};

enum class CodonTable { kStandard, kOrf };

// Every name translation can write, each stored once. The codon tables hold
// indices into this array. The first 21 entries line up with kOneLetterCodes.
inline constexpr AminoName kAminoNames[] = {
    {{'A', 'l', 'a'}}, {{'A', 'r', 'g'}}, {{'A', 's', 'n'}}, {{'A', 's', 'p'}}, {{'C', 'y', 's'}},
    {{'G', 'l', 'n'}}, {{'G', 'l', 'u'}}, {{'G', 'l', 'y'}}, {{'H', 'i', 's'}}, {{'I', 'l', 'e'}},
    {{'L', 'e', 'u'}}, {{'L', 'y', 's'}}, {{'M', 'e', 't'}}, {{'P', 'h', 'e'}}, {{'P', 'r', 'o'}},
    {{'S', 'e', 'r'}}, {{'T', 'h', 'r'}}, {{'T', 'r', 'p'}}, {{'T', 'y', 'r'}}, {{'V', 'a', 'l'}},
    {{'*', '*', '*'}},  // stop codon
    {{'.', '.', '.'}},  // ORF table: neither start nor stop
    {{'X', 'x', 'x'}},  // a codon that cannot be named; stands in no codon table
};
inline constexpr std::size_t kAminoNameCount = sizeof(kAminoNames) / sizeof(kAminoNames[0]);

// One-letter code of kAminoNames[0..20], "*" for the stop codon.
inline constexpr char kOneLetterCodes[] = "ARNDCQEGHILKMFPSTWYV*";

// Indices into kAminoNames of the entries with no one-letter code.
inline constexpr std::uint8_t kStopName = 20;
inline constexpr std::uint8_t kOrfOtherName = 21;
inline constexpr std::uint8_t kUnnamed = 22;

using CodonNames = std::array<std::uint8_t, 64>;

// Codon table index of three base digits (each 0..3), first most significant.
constexpr std::size_t CodonIndex(unsigned first, unsigned second, unsigned third) noexcept {
  return 16u * first + 4u * second + third;
}

// Names compare by their three characters.
constexpr bool SameName(const AminoName& a, const AminoName& b) noexcept {
  return a.c[0] == b.c[0] && a.c[1] == b.c[1] && a.c[2] == b.c[2];
}

constexpr bool NameIs(std::uint8_t index, const char (&text)[4]) noexcept {
  return SameName(kAminoNames[index], AminoName{{text[0], text[1], text[2]}});
}

// The standard genetic code (NCBI translation table 1), re-indexed from the
// published 64-letter string, whose bases run in the order T, C, A, G with
// the first base most significant.
inline constexpr CodonNames kStandardCodons = [] {
  constexpr char kNcbiTable1[] = "FFLLSSSSYY**CC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG";
  constexpr unsigned kTcagPosition[4] = {2, 1, 3, 0};  // of the digits A, C, G, T
  CodonNames table{};
  for (unsigned a = 0; a < 4; ++a)
    for (unsigned b = 0; b < 4; ++b)
      for (unsigned c = 0; c < 4; ++c) {
        const char letter =
            kNcbiTable1[16u * kTcagPosition[a] + 4u * kTcagPosition[b] + kTcagPosition[c]];
        std::uint8_t name = 0;
        while (kOneLetterCodes[name] != letter) ++name;
        table[CodonIndex(a, b, c)] = name;
      }
  return table;
}();

// The ORF table: the standard table's start (Met) and stop entries, and
// "..." everywhere else.
inline constexpr CodonNames kOrfCodons = [] {
  CodonNames table{};
  for (std::size_t i = 0; i < 64; ++i) {
    const std::uint8_t name = kStandardCodons[i];
    table[i] = (NameIs(name, "Met") || name == kStopName) ? name : kOrfOtherName;
  }
  return table;
}();

constexpr const CodonNames& Codons(CodonTable table) noexcept {
  return table == CodonTable::kOrf ? kOrfCodons : kStandardCodons;
}

namespace codon_table_checks {

constexpr std::size_t IndexOf(char first, char second, char third) noexcept {
  return CodonIndex(kBaseDigit[LetterToCode(first)], kBaseDigit[LetterToCode(second)],
                    kBaseDigit[LetterToCode(third)]);
}

constexpr int CountOf(const CodonNames& codons, std::uint8_t name) noexcept {
  int count = 0;
  for (const std::uint8_t entry : codons) count += entry == name ? 1 : 0;
  return count;
}

constexpr int CountOf(const CodonNames& codons, const char (&text)[4]) noexcept {
  int count = 0;
  for (const std::uint8_t entry : codons) count += NameIs(entry, text) ? 1 : 0;
  return count;
}

static_assert(sizeof(kOneLetterCodes) - 1 == kStopName + 1u && kAminoNameCount == kUnnamed + 1u);
static_assert(NameIs(kStopName, "***") && NameIs(kOrfOtherName, "...") && NameIs(kUnnamed, "Xxx"));
static_assert(IndexOf('A', 'T', 'G') == 14 && IndexOf('T', 'A', 'A') == 48 &&
              IndexOf('T', 'A', 'G') == 50 && IndexOf('T', 'G', 'A') == 56 &&
              IndexOf('T', 'G', 'G') == 58 && IndexOf('T', 'T', 'T') == 63);

// Anchors of the standard code.
static_assert(NameIs(kStandardCodons[IndexOf('A', 'A', 'A')], "Lys") &&
              NameIs(kStandardCodons[IndexOf('A', 'A', 'C')], "Asn") &&
              NameIs(kStandardCodons[IndexOf('A', 'A', 'G')], "Lys") &&
              NameIs(kStandardCodons[IndexOf('A', 'A', 'T')], "Asn") &&
              NameIs(kStandardCodons[IndexOf('A', 'T', 'G')], "Met") &&
              NameIs(kStandardCodons[IndexOf('T', 'G', 'G')], "Trp") &&
              NameIs(kStandardCodons[IndexOf('T', 'T', 'T')], "Phe"));
static_assert(kStandardCodons[48] == kStopName && kStandardCodons[50] == kStopName &&
              kStandardCodons[56] == kStopName && CountOf(kStandardCodons, kStopName) == 3);

// Codons per amino acid in the standard code; they add up to 64 with the stops.
static_assert(CountOf(kStandardCodons, "Leu") == 6 && CountOf(kStandardCodons, "Ser") == 6 &&
              CountOf(kStandardCodons, "Arg") == 6 && CountOf(kStandardCodons, "Met") == 1 &&
              CountOf(kStandardCodons, "Trp") == 1);
static_assert(CountOf(kStandardCodons, "Ala") == 4 && CountOf(kStandardCodons, "Gly") == 4 &&
              CountOf(kStandardCodons, "Pro") == 4 && CountOf(kStandardCodons, "Thr") == 4 &&
              CountOf(kStandardCodons, "Val") == 4 && CountOf(kStandardCodons, "Ile") == 3 &&
              CountOf(kStandardCodons, "Asn") == 2 && CountOf(kStandardCodons, "Asp") == 2 &&
              CountOf(kStandardCodons, "Cys") == 2 && CountOf(kStandardCodons, "Gln") == 2 &&
              CountOf(kStandardCodons, "Glu") == 2 && CountOf(kStandardCodons, "His") == 2 &&
              CountOf(kStandardCodons, "Lys") == 2 && CountOf(kStandardCodons, "Phe") == 2 &&
              CountOf(kStandardCodons, "Tyr") == 2);
static_assert(CountOf(kStandardCodons, kOrfOtherName) == 0 && CountOf(kStandardCodons, kUnnamed) == 0);

// The ORF table uses the standard table's stored Met and stop names.
static_assert(kOrfCodons[14] == kStandardCodons[14] && kOrfCodons[48] == kStopName &&
              kOrfCodons[50] == kStopName && kOrfCodons[56] == kStopName &&
              CountOf(kOrfCodons, kOrfOtherName) == 60);

}  // namespace codon_table_checks
}  // namespace seq
