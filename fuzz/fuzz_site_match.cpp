// Site matching at any int32 positions against the position-by-position
// rule, with both buffers exactly sized so that a read outside them shows.
#include <cstdint>

#include "fuzz_support.h"
#include "sequence/core/site_match.h"

namespace {

std::int32_t Reference(const fuzz::Bytes& s, const fuzz::Bytes& e, std::int32_t t, std::int32_t k) {
  for (std::size_t j = 1; j <= e.size(); ++j) {
    const std::int64_t i = std::int64_t{t} + static_cast<std::int64_t>(j) - k;
    if (i < 1 || i > static_cast<std::int64_t>(s.size())) return -1;
    const std::uint8_t x = s[static_cast<std::size_t>(i - 1)];
    if ((x & e[j - 1]) != x) return -1;
  }
  return 0;
}

// A position taken whole from the input when mode is odd, otherwise kept
// within a few places of 1..length, where matches happen.
std::int32_t Position(std::uint8_t mode, std::int32_t raw, std::size_t length) {
  if (mode & 1) return raw;
  return raw % 4 + static_cast<std::int32_t>(mode >> 1) % static_cast<std::int32_t>(length + 3);
}

void Check(const fuzz::Bytes& sequence, const fuzz::Bytes& site, std::int32_t t, std::int32_t k) {
  FUZZ_CHECK(seq::MatchSite(sequence.data(), sequence.size(), site.data(), site.size(), t, k) ==
             Reference(sequence, site, t, k));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const std::size_t m = input.Byte() % 40;
  const std::uint8_t tMode = input.Byte(), kMode = input.Byte();
  const std::int32_t tRaw = input.Int32(), kRaw = input.Int32();
  const fuzz::Bytes site = input.Take(m);
  const fuzz::Bytes sequence = input.Rest();
  Check(sequence, site, Position(tMode, tRaw, sequence.size()), Position(kMode, kRaw, site.size()));

  // A stretch of the sequence widened by the site's bits always matches
  // where it was taken from, whichever site position is the key.
  if (site.size() <= sequence.size()) {
    const std::size_t start = static_cast<std::size_t>(tMode) % (sequence.size() - site.size() + 1);
    fuzz::Bytes widened(site.size());
    for (std::size_t j = 0; j < site.size(); ++j)
      widened[j] = static_cast<std::uint8_t>(sequence[start + j] | (kMode & 1 ? site[j] : 0));
    const auto key = static_cast<std::int32_t>(kMode % (site.size() + 1)) + 1;
    const std::int32_t t = static_cast<std::int32_t>(start) + key;
    FUZZ_CHECK(seq::MatchSite(sequence.data(), sequence.size(), widened.data(), widened.size(), t, key) == 0);
    Check(sequence, widened, t - 1, key);
    Check(sequence, widened, t + 1, key);
  }
  return 0;
}
