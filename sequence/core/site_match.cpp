#include "sequence/core/site_match.h"

namespace seq {
namespace {

// Bytes compared per block before the mismatch test.
constexpr std::size_t kBlock = 64;

}  // namespace

std::int32_t MatchSite(const std::uint8_t* seqCodes, std::size_t n, const std::uint8_t* site,
                       std::size_t m, std::int32_t testPos, std::int32_t keyPos) noexcept {
  if (m == 0) return 0;
  // Sequence position of site position 1. int64 holds every value of
  // testPos - keyPos + 1 (at most 2^32 in magnitude).
  const std::int64_t first = std::int64_t{testPos} - std::int64_t{keyPos} + 1;
  if (first < 1) return -1;  // the site starts before the sequence
  const auto start = static_cast<std::uint64_t>(first - 1);  // 0-based
  const auto length = static_cast<std::uint64_t>(n);
  if (start > length || static_cast<std::uint64_t>(m) > length - start) return -1;  // runs past the end

  const std::uint8_t* s = seqCodes + static_cast<std::size_t>(start);
  // x matches y when x has no bit that y lacks. Blocks are OR-reduced
  // without an early exit, which the compiler turns into wide operations;
  // the answer is the same as stopping at the first mismatch.
  std::size_t j = 0;
  for (; j + kBlock <= m; j += kBlock) {
    unsigned extra = 0;
    for (std::size_t k = 0; k < kBlock; ++k) extra |= s[j + k] & ~unsigned{site[j + k]};
    if (extra != 0) return -1;
  }
  for (; j < m; ++j)
    if ((s[j] & ~unsigned{site[j]}) != 0) return -1;
  return 0;
}

}  // namespace seq
