// What the runner knows of a particular plug-in's methods beyond their
// declarations: what their String parameters and results hold, and so how
// a result prints and which inputs and targets the bench gives it, and the
// base codes its methods read. Built from the plug-ins' own method rows; a method of any other
// plug-in has no profile and is treated by its declaration alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sequence/core/simd/sets.h"

namespace runner {

// What a host string holds.
enum class Holds : std::uint8_t {
  kText,          // letters, or any text
  kCodes,         // base codes, one byte a position
  kCodonNumbers,  // codon numbers, one byte a position
  kAminoNames,    // three-letter amino-acid names
  kInputBytes,    // the input's own bytes reordered: text or codes, as given
  kNoString,      // no String at all (Integer parameters, or no String result)
};

struct MethodProfile {
  Holds reads;  // what its String parameters hold
  Holds gives;  // what its result holds

  // A result of bytes that are no text (codon number 63 is "?") prints as
  // hex by default.
  constexpr bool PrintsAsHex() const noexcept { return gives == Holds::kCodes || gives == Holds::kCodonNumbers; }
};

// The profile of the method registered as `name`, or null when the runner
// knows nothing of it.
const MethodProfile* FindProfile(std::string_view name) noexcept;

// How many of the profiled methods give a String.
std::size_t StringResultCount() noexcept;

// The sequence plug-in's kernel sets, best first, as its one list of them
// gives them, and its scalar set, which every CPU runs, last.
enum class KernelSet : unsigned {
#define RUNNER_KERNEL_SET(name) name,
  SEQ_VECTOR_SETS(RUNNER_KERNEL_SET)
#undef RUNNER_KERNEL_SET
  kScalar
};

// A set's name, as the plug-in names it.
std::string_view KernelSetName(KernelSet set) noexcept;

// The kernel set the sequence plug-in's library at `path` runs on a CPU
// that runs the vector sets of `runs` (bit i for the i-th set): the best
// of them, or for a bench-only capped build, whose file is named
// NAME_SET after its best set, the best of that one and those below.
KernelSet KernelSetOf(std::string_view path, std::uint32_t runs) noexcept;

// The same on this CPU, by the plug-in's own test of it.
KernelSet KernelSetOf(std::string_view path) noexcept;

// The base code the sequence plug-in reads for a letter (A 1, C 2, G 4,
// T and U 8, an ambiguity letter or a gap the union of its bases), 0 for
// any other byte.
std::uint8_t BaseCode(unsigned char letter) noexcept;

}  // namespace runner
