// The bench's inputs: sequence text of several kinds from a seeded
// generator, or the base codes of the same letters.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runner/bench/host.h"

namespace emu::bench {

// A kind of input text; not emu::Kind, the kind of a declared host type.
enum class InputKind : std::uint8_t { kAcgt, kLower, kIupac, kNRich, kFasta, kGenbank };
inline constexpr const char* kKindNames[] = {"acgt", "lower", "iupac", "n-rich", "fasta", "genbank"};
const char* KindName(InputKind kind);

// Kinds that only text has, its case and its layout: methods on base codes
// are not timed on them.
constexpr bool TextOnly(InputKind kind) {
  return kind == InputKind::kLower || kind == InputKind::kFasta || kind == InputKind::kGenbank;
}

// Fills `input` with text of a kind (ACGT; lower case; 5% ambiguity letters
// and gaps; about 30% in runs of N of 1 to 100 kb; 60-column FASTA; GenBank
// lines), or with the base codes of that text when `codes`. The same seed,
// kind and size give the same bytes.
void MakeInput(InputKind kind, bool codes, std::uint32_t seed, Input& input);

}  // namespace emu::bench
