// Testing a recognition site, ambiguity codes included, at one place of a sequence.
#pragma once

#include <cstddef>
#include <cstdint>

namespace seq {

// Lays the site (m base codes) over the sequence (n base codes) so that site
// position keyPos lies over sequence position testPos, both counted from 1:
// site position j then lies over sequence position testPos + (j - keyPos).
// Returns 0 when every site position 1..m lies over a sequence position
// 1..n and each sequence byte x matches the site byte y above it, that is
// (x & y) == x over all eight bits; otherwise -1.
//
// Any int32 testPos and keyPos is accepted. Callers keep keyPos in 1..m + 1
// (m + 1 places the whole site just before testPos); a keyPos outside that
// range gets the same alignment, applied to the site's real positions 1..m,
// so it shifts the site by whole positions like any other value. An empty
// site has no positions to test and matches everywhere, also in an empty
// sequence. Nothing outside either buffer is read.
// Complexity: at most m comparisons, no allocation. Never throws.
std::int32_t MatchSite(const std::uint8_t* seqCodes, std::size_t n, const std::uint8_t* site,
                       std::size_t m, std::int32_t testPos, std::int32_t keyPos) noexcept;

}  // namespace seq
