#include "runner/plugin_profile.h"

#include <array>
#include <cstddef>

#include "sequence/core/alphabet.h"
#include "sequence/method_table.h"

namespace runner {
namespace {

constexpr Holds FromReads(gelvo::Reads reads) {
  switch (reads) {
    case gelvo::Reads::kText: return Holds::kText;
    case gelvo::Reads::kCodes: return Holds::kCodes;
    case gelvo::Reads::kIntegers: return Holds::kNoString;
  }
  return Holds::kNoString;
}

constexpr Holds FromGives(gelvo::Gives gives) {
  switch (gives) {
    case gelvo::Gives::kText: return Holds::kText;
    case gelvo::Gives::kCodes: return Holds::kCodes;
    case gelvo::Gives::kCodonNumbers: return Holds::kCodonNumbers;
    case gelvo::Gives::kAminoNames: return Holds::kAminoNames;
    case gelvo::Gives::kInputBytes: return Holds::kInputBytes;
    case gelvo::Gives::kInteger:
    case gelvo::Gives::kNothing: return Holds::kNoString;
  }
  return Holds::kNoString;
}

// The sequence plug-in's profile, one entry a row of its method table.
constexpr auto kSequenceProfile = [] {
  std::array<MethodProfile, gelvo::kMethodCount> profile{};
  for (std::size_t i = 0; i < gelvo::kMethodCount; ++i)
    profile[i] = MethodProfile{FromReads(gelvo::kMethods[i].reads), FromGives(gelvo::kMethods[i].gives)};
  return profile;
}();

}  // namespace

const MethodProfile* FindProfile(std::string_view name) noexcept {
  const gelvo::MethodInfo* m = gelvo::FindMethod(name);
  return m == nullptr ? nullptr : &kSequenceProfile[static_cast<std::size_t>(m - gelvo::kMethods)];
}

std::uint8_t BaseCode(unsigned char letter) noexcept { return seq::LetterToCode(letter); }

std::size_t StringResultCount() noexcept {
  std::size_t n = 0;
  for (const MethodProfile& p : kSequenceProfile) n += p.gives != Holds::kNoString ? 1 : 0;
  return n;
}

}  // namespace runner
