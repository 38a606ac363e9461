// The bench's inputs: sequence text of several kinds from a seeded
// generator, or the base codes of the same letters.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runner/bench/host.h"
#include "runner/plugin_profile.h"

namespace runner::bench {

// A kind of input text; not emu::Kind, the kind of a declared host type.
enum class InputKind : std::uint8_t { kAcgt, kLower, kIupac, kNRich, kFasta, kGenbank };
inline constexpr const char* kKindNames[] = {"acgt", "lower", "iupac", "n-rich", "fasta", "genbank"};
const char* KindName(InputKind kind);

// Kinds that only text has, its case and its layout: methods on base codes
// are not timed on them.
constexpr bool TextOnly(InputKind kind) {
  return kind == InputKind::kLower || kind == InputKind::kFasta || kind == InputKind::kGenbank;
}

// Kinds with a record's layout around the bases: a header, line breaks,
// numbers and spaces.
constexpr bool Laid(InputKind kind) { return kind == InputKind::kFasta || kind == InputKind::kGenbank; }

// Whether a method is timed on a kind of input. The methods that read text
// by the letter rule (those that give anything but text: the filters are
// what takes a record's layout apart) refuse a header or a line break, so on
// a laid-out record a call would time only its fallback: they are timed on
// the other kinds, the sequence a record holds among them (ACGT, lower case).
constexpr bool TimedOn(const MethodProfile& m, InputKind kind) {
  if (m.reads == Holds::kCodes) return !TextOnly(kind);
  return !Laid(kind) || m.gives == Holds::kText;
}

// Fills `input` with text of a kind (ACGT; lower case; 5% ambiguity letters
// and gaps; about 30% in runs of N of 1 to 100 kb; 60-column FASTA; GenBank
// lines), or with the base codes of that text when `codes`. The same seed,
// kind and size give the same bytes.
void MakeInput(InputKind kind, bool codes, std::uint32_t seed, Input& input);

}  // namespace runner::bench
