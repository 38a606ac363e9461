// The checks the kernel layer makes of its own tables: a kernel set is
// complete only with its name, its support test and every kernel of the
// rows, and the name tables the class-based name kernels index are derived
// only from names whose classes fit them.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "sequence/core/simd/kernels.h"
#include "tests/common/kernel_sets.h"
#include "tests/common/reference_names.h"

namespace {

using seq::simd::Kernels;

TEST(KernelTables, ASetLackingItsNameItsTestOrAnyOneKernelIsIncomplete) {
  for (const kernel_sets::Set& compiled : kernel_sets::Compiled()) {
    const Kernels* set = compiled.kernels;
    SCOPED_TRACE(set->name);
    ASSERT_TRUE(seq::simd::Complete(*set));
    Kernels k = *set;
    k.name = nullptr;
    EXPECT_FALSE(seq::simd::Complete(k)) << "without its name";
    k = *set;
    k.supported = nullptr;
    EXPECT_FALSE(seq::simd::Complete(k)) << "without its support test";
    // Each row's verdict, gathered first (the walk itself cannot throw).
    const char* rows[seq::simd::kKernelCount] = {};
    bool complete[seq::simd::kKernelCount] = {};
    std::size_t i = 0;
    seq::simd::ForEachKernel([&](const auto& row) noexcept {
      Kernels without = *set;
      without.*row.member = nullptr;
      rows[i] = row.name;
      complete[i++] = seq::simd::Complete(without);
    });
    for (std::size_t r = 0; r < i; ++r) EXPECT_FALSE(complete[r]) << "without " << rows[r];
  }
}

// A name for each nibble codon: `name(b0, b1, b2)` of its three nibbles.
template <class F>
std::unique_ptr<seq::simd::NameSet> NamedBy(F name) {
  auto s = std::make_unique<seq::simd::NameSet>();
  for (unsigned b0 = 0; b0 < 16; ++b0)
    for (unsigned b1 = 0; b1 < 16; ++b1)
      for (unsigned b2 = 0; b2 < 16; ++b2) {
        const std::string n = name(b0, b1, b2);
        s->byNibbles[seq::NibbleIndex(b0, b1, b2)] = {n[0], n[1], n[2], '\0'};
      }
  return s;
}

std::string Letters(unsigned a, unsigned b, unsigned c) {
  return {static_cast<char>('A' + a), static_cast<char>('A' + b), static_cast<char>('A' + c)};
}

TEST(KernelTables, NameTablesAreDerivedOnlyWhenTheClassesFit) {
  // The tables hold 8 classes at the first and third places, 16 at the
  // second, 16 pairs of second and third classes and 42 names: names that
  // need more than that cannot be laid out.
  struct Case {
    const char* what;
    std::unique_ptr<seq::simd::NameSet> names;
    bool derived;
  };
  Case cases[] = {
      {"the standard code", reference::NamesOf(seq::CodonTable::kStandard), true},
      {"the open-reading-frame code", reference::NamesOf(seq::CodonTable::kOrf), true},
      {"one name", NamedBy([](unsigned, unsigned, unsigned) { return Letters(0, 0, 0); }), true},
      {"8 first nibbles told apart", NamedBy([](unsigned b0, unsigned, unsigned) { return Letters(b0 % 8, 0, 0); }), true},
      {"16 first nibbles told apart", NamedBy([](unsigned b0, unsigned, unsigned) { return Letters(b0, 0, 0); }), false},
      {"16 second nibbles told apart", NamedBy([](unsigned, unsigned b1, unsigned) { return Letters(0, b1, 0); }), true},
      {"16 third nibbles told apart", NamedBy([](unsigned, unsigned, unsigned b2) { return Letters(0, 0, b2); }), false},
      {"32 pairs of second and third nibbles",
       NamedBy([](unsigned, unsigned b1, unsigned b2) { return Letters(0, b1, b2 % 2); }), false},
      {"128 names of 8 first nibbles and 16 pairs",
       NamedBy([](unsigned b0, unsigned b1, unsigned) { return Letters(b0 % 8, b1, 0); }), false},
      {"every codon its own name", NamedBy(Letters), false},
  };
  for (Case& c : cases) EXPECT_EQ(seq::simd::DeriveNameSet(*c.names), c.derived) << c.what;
}

}  // namespace
