// The name tables the codon-name kernels are run on, in the unit tests and
// the differential fuzzer alike: the translation's own tables, with a fourth
// byte that a kernel must never let reach the output. Whether the tables
// name every codon rightly is the translation tests' concern.
#pragma once

#include <cstdint>
#include <vector>

#include "sequence/core/codon_tables.h"
#include "sequence/core/simd/kernels.h"
#include "sequence/core/translate.h"

namespace reference {

inline std::vector<seq::simd::NameBytes> NamesOf(seq::CodonTable table) {
  const seq::simd::NameBytes* product = seq::NameTable(table);
  std::vector<seq::simd::NameBytes> names(product, product + seq::simd::kNibbleCodons);
  for (seq::simd::NameBytes& name : names) name[3] = '#';
  return names;
}

}  // namespace reference
