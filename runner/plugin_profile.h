// What the runner knows of a particular plug-in's methods beyond their
// declarations: what their String parameters and results hold, and so how
// a result prints and which inputs and targets the bench gives it, and the
// base codes its methods read. Built from the plug-ins' own method rows; a method of any other
// plug-in has no profile and is treated by its declaration alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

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

// The base code the sequence plug-in reads for a letter (A 1, C 2, G 4,
// T and U 8, an ambiguity letter or a gap the union of its bases), 0 for
// any other byte.
std::uint8_t BaseCode(unsigned char letter) noexcept;

}  // namespace runner
