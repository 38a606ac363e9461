/*
 * Turns the sequence plug-in's method table into the runner's Holds values at compile time, and
 * works out which kernel set a library file runs. Profile rows keep the order of gelvo::kMethods,
 * so a row found there by name gives the index here without a second search. The kernel-set
 * functions share one numbering, best set first and scalar last, and a vector set's number is also
 * its bit in the CPU's mask.
 */
#include "runner/plugin_profile.h"

#include <array>
#include <cstddef>

#include "sequence/core/alphabet.h"
#include "sequence/core/simd/cpu.h"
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

// Keeps kScalar the first number past kSets, which KernelSetName's bounds test relies on.
static_assert(static_cast<std::size_t>(KernelSet::kScalar) == seq::simd::cpu::kSetCount);

std::string_view KernelSetName(KernelSet set) noexcept {
  const auto i = static_cast<std::size_t>(set);
  return i < seq::simd::cpu::kSetCount ? seq::simd::cpu::kSets[i].name : SEQ_SCALAR_SET;
}

KernelSet KernelSetOf(std::string_view path, std::uint32_t runs) noexcept {
  // The file's name without its folder and extension.
  const std::size_t slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // Without a dot rfind gives npos and the name stays whole.
  name = name.substr(0, name.rfind('.'));
  // The best set the library holds: the one its name ends in, or the best.
  std::size_t best = 0;
  // Runs one past the vector sets so that a scalar suffix counts too; best is then kSetCount, the
  // loop below does nothing and kScalar is returned. The size test demands a character before the
  // underscore and keeps the index in range.
  for (std::size_t i = 0; i <= seq::simd::cpu::kSetCount; ++i) {
    const std::string_view set = KernelSetName(static_cast<KernelSet>(i));
    if (name.size() > set.size() + 1 && name.ends_with(set) && name[name.size() - set.size() - 1] == '_') best = i;
  }
  // Starting at best skips sets the build lacks: with only bit 1 set in runs, best 0 gives set 1,
  // but best 2 gives kScalar.
  for (std::size_t i = best; i < seq::simd::cpu::kSetCount; ++i)
    if (((runs >> i) & 1u) != 0) return static_cast<KernelSet>(i);
  return KernelSet::kScalar;
}

KernelSet KernelSetOf(std::string_view path) noexcept {
  return KernelSetOf(path, seq::simd::cpu::ChooseSets(seq::simd::cpu::Read()));
}

std::uint8_t BaseCode(unsigned char letter) noexcept { return seq::LetterToCode(letter); }

std::size_t StringResultCount() noexcept {
  std::size_t n = 0;
  for (const MethodProfile& p : kSequenceProfile) n += p.gives != Holds::kNoString ? 1 : 0;
  return n;
}

}  // namespace runner
