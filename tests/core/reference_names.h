// Codon names by NibbleIndex, from the literal ambiguity procedure: the
// reference the codon-name kernels are checked against, in the unit tests
// and the differential fuzzer alike.
#pragma once

#include <cstdint>
#include <vector>

#include "sequence/core/codon_tables.h"
#include "sequence/core/simd/kernels.h"
#include "sequence/core/translate.h"

namespace reference {

// Each name with a fourth byte that must never reach the output.
inline std::vector<seq::simd::NameBytes> NamesOf(seq::CodonTable table) {
  std::vector<seq::simd::NameBytes> names(seq::simd::kNibbleCodons);
  for (std::uint32_t i = 0; i < names.size(); ++i) {
    const seq::AminoName* name = seq::AmbiguousCodonToAmi(static_cast<std::uint8_t>(i >> 8),
                                                         static_cast<std::uint8_t>(i >> 4 & 15u),
                                                         static_cast<std::uint8_t>(i & 15u), table);
    const seq::AminoName& n = name != nullptr ? *name : seq::kAminoNames[seq::kUnnamed];
    names[i] = {n.c[0], n.c[1], n.c[2], '#'};
  }
  return names;
}

}  // namespace reference
