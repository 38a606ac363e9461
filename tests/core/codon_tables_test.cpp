// The codon tables against the genetic code as written out in
// tests/common/genetic_code.h: every one of the 64 codons of each table.
#include "sequence/core/codon_tables.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "tests/common/genetic_code.h"
#include "tests/common/translation_oracle.h"

namespace {

std::string CodonAt(std::size_t index) {
  const char* bases = "ACGT";
  return {bases[index >> 4], bases[index >> 2 & 3], bases[index & 3]};
}

std::string_view NameOf(std::uint8_t entry) { return {seq::kAminoNames[entry].c, 3}; }

// The standard code's lines name each codon once, and the ORF table's
// every codon.
TEST(GeneticCode, EveryCodonHasOneLine) {
  std::size_t covered = 0;
  for (const genetic_code::Family& line : genetic_code::kStandard) covered += genetic_code::CodonsOf(line);
  EXPECT_EQ(covered, 64u);
  const auto standard = genetic_code::Expand(genetic_code::kStandard);
  const auto orf = genetic_code::Expand(genetic_code::kOrf);
  for (std::size_t i = 0; i < 64; ++i) {
    EXPECT_FALSE(standard[i].empty()) << CodonAt(i);
    EXPECT_FALSE(orf[i].empty()) << CodonAt(i);
  }
}

// Each table of the product names every codon as the genetic code does,
// and the ORF table's start and stops are the standard table's own stored
// names.
TEST(GeneticCode, TheProductsTablesHoldIt) {
  struct Table {
    seq::CodonTable table;
    const seq::CodonNames& product;
    std::array<std::string_view, 64> code;
  };
  const Table tables[] = {
      {seq::CodonTable::kStandard, seq::kStandardCodons, genetic_code::Expand(genetic_code::kStandard)},
      {seq::CodonTable::kOrf, seq::kOrfCodons, genetic_code::Expand(genetic_code::kOrf)},
  };
  for (const Table& t : tables)
    for (std::size_t i = 0; i < 64; ++i) {
      EXPECT_EQ(NameOf(t.product[i]), t.code[i]) << CodonAt(i) << (t.table == seq::CodonTable::kOrf ? " (ORF)" : "");
      EXPECT_EQ(&seq::Codons(t.table), &t.product);
    }
  EXPECT_EQ(seq::kOrfCodons[14], seq::kStandardCodons[14]);  // ATG
  EXPECT_EQ(seq::kOrfCodons[48], seq::kStandardCodons[48]);  // TAA
}

// The translation oracle reads the written-out code, not the product's.
TEST(GeneticCode, TheOracleHoldsIt) {
  const auto standard = genetic_code::Expand(genetic_code::kStandard);
  const auto orf = genetic_code::Expand(genetic_code::kOrf);
  for (std::size_t i = 0; i < 64; ++i) {
    EXPECT_EQ(NameOf(reference::kStandardCodons[i]), standard[i]) << CodonAt(i);
    EXPECT_EQ(NameOf(reference::kOrfCodons[i]), orf[i]) << CodonAt(i);
  }
}

}  // namespace
