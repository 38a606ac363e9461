// The genetic code written out apart from the product, for the tests to
// hold its codon tables and the translation oracle to: the standard code one
// line a codon family, as printed tables give it (a family's third base in
// IUPAC letters: N any base, R A or G, Y C or T, H anything but G), and the
// ORF table, which names the start codon and the stop codons and writes
// "..." for every other codon.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace genetic_code {

struct Family {
  std::string_view codons;  // three IUPAC letters
  std::string_view name;
};

// Second base T, C, A and G in the columns of a printed table; first base
// down the rows.
inline constexpr Family kStandard[] = {
    // Second base T.
    {"TTY", "Phe"}, {"TTR", "Leu"}, {"CTN", "Leu"}, {"ATH", "Ile"}, {"ATG", "Met"}, {"GTN", "Val"},
    // Second base C.
    {"TCN", "Ser"}, {"CCN", "Pro"}, {"ACN", "Thr"}, {"GCN", "Ala"},
    // Second base A.
    {"TAY", "Tyr"}, {"TAR", "***"}, {"CAY", "His"}, {"CAR", "Gln"},
    {"AAY", "Asn"}, {"AAR", "Lys"}, {"GAY", "Asp"}, {"GAR", "Glu"},
    // Second base G.
    {"TGY", "Cys"}, {"TGA", "***"}, {"TGG", "Trp"}, {"CGN", "Arg"},
    {"AGY", "Ser"}, {"AGR", "Arg"}, {"GGN", "Gly"},
};

// The ORF table: the start codon, the stop codons, and "..." for the rest.
inline constexpr Family kOrf[] = {
    {"ATG", "Met"}, {"TAR", "***"}, {"TGA", "***"}, {"NNN", "..."},
};

// The bases an IUPAC letter of the lines above stands for.
constexpr std::string_view BasesOf(char letter) {
  switch (letter) {
    case 'N': return "ACGT";
    case 'R': return "AG";
    case 'Y': return "CT";
    case 'H': return "ACT";
    case 'A': return "A";
    case 'C': return "C";
    case 'G': return "G";
    case 'T': return "T";
    default: return "";
  }
}

// The position of a base in A, C, G, T.
constexpr std::size_t Digit(char base) { return std::string_view("ACGT").find(base); }

// The 64 codons' names by 16 * first + 4 * second + third (digits A, C, G,
// T = 0 to 3), from a table's lines; the first line that covers a codon
// names it, so the ORF table's catch-all comes last. A codon no line covers
// is left empty.
template <std::size_t N>
constexpr std::array<std::string_view, 64> Expand(const Family (&lines)[N]) {
  std::array<std::string_view, 64> names{};
  for (const Family& line : lines)
    for (const char a : BasesOf(line.codons[0]))
      for (const char b : BasesOf(line.codons[1]))
        for (const char c : BasesOf(line.codons[2])) {
          std::string_view& name = names[16 * Digit(a) + 4 * Digit(b) + Digit(c)];
          if (name.empty()) name = line.name;
        }
  return names;
}

// The codons of a line, counted with the ones other lines cover too.
constexpr std::size_t CodonsOf(const Family& line) {
  return BasesOf(line.codons[0]).size() * BasesOf(line.codons[1]).size() * BasesOf(line.codons[2]).size();
}

}  // namespace genetic_code
