// The bench's options, their defaults and its usage text, all from the
// tables below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runner/bench/host.h"
#include "runner/bench/inputs.h"

namespace runner::bench {

inline constexpr std::size_t kKiB = 1024;
inline constexpr std::size_t kMiB = kKiB * kKiB;

// The sizes a run takes unless told: small inputs, those of 1 to 64 KiB,
// where genes and most calls live, and large ones.
inline constexpr std::size_t kDefaultSizes[] = {1,        16,        256,      kKiB,      4 * kKiB,
                                                16 * kKiB, 64 * kKiB, kMiB,     16 * kMiB, 64 * kMiB};
// Inputs under this size run on ACGT only, in modes warm and fresh, with a
// floor of their own (see Usage()).
inline constexpr std::size_t kSmallLimit = kKiB;
inline constexpr std::size_t kMaxSize = 256 * kMiB;
inline constexpr double kDefaultMinTime = 0.05;
inline constexpr double kMaxMinTime = 10;
inline constexpr std::uint32_t kDefaultSeed = 1;

struct Options {
  std::vector<std::size_t> sizes{std::begin(kDefaultSizes), std::end(kDefaultSizes)};
  std::vector<InputKind> kinds;  // every kind unless told
  std::vector<Mode> modes;       // every mode unless told
  bool modesChosen = false;
  std::vector<std::string> methods;  // every String method when empty
  Placement placement = Placement::kOdd;  // where the inputs' text lies
  double minTime = kDefaultMinTime;
  std::uint32_t seed = kDefaultSeed;
  bool tsv = false;
  bool help = false;  // --help or -h: print Usage() and do nothing else
};

// The options after "bench"; a bad one fails with FailUsage.
Options ParseOptions(const std::vector<std::string>& args);

// The usage text, defaults included.
const std::string& Usage();

// A size as a person reads it ("16 KiB") and as --sizes takes it ("16K").
std::string SizeName(std::size_t n);
std::string SizeOption(std::size_t n);

}  // namespace runner::bench
