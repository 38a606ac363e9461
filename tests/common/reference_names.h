// The name tables the codon-name kernels are run on, in the unit tests and
// the differential fuzzer alike: the translation's own tables, with a fourth
// byte that a kernel must never let reach the output. Whether the tables
// name every codon rightly is the translation tests' concern.
#pragma once

#include <cstdint>
#include <memory>

#include "sequence/core/codon_tables.h"
#include "sequence/core/simd/kernels.h"
#include "sequence/core/translate.h"

namespace reference {

inline std::unique_ptr<seq::simd::NameSet> NamesOf(seq::CodonTable table) {
  auto names = std::make_unique<seq::simd::NameSet>(*seq::NameTable(table));
  for (seq::simd::NameBytes& name : names->byNibbles) name[3] = '#';
  seq::simd::DeriveNameSet(*names);
  return names;
}

}  // namespace reference
