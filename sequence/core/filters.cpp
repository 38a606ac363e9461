#include "sequence/core/filters.h"

#include <array>

#include "sequence/core/alphabet.h"

namespace seq {
namespace {

// 1 for the bytes DnaFilter keeps: the nucleotide letters and the gap, which
// are exactly the bytes the letter rule accepts.
constexpr std::array<std::uint8_t, 256> kDnaKeep = [] {
  std::array<std::uint8_t, 256> table{};
  for (std::size_t c = 0; c < 256; ++c) table[c] = kByteToCode[c] != 0 ? 1 : 0;
  return table;
}();

// The byte LetterFilter writes for each input byte, or 0 to drop it.
constexpr std::array<std::uint8_t, 256> kLetterOut = [] {
  std::array<std::uint8_t, 256> table{};
  for (int c = 'a'; c <= 'z'; ++c) table[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c);
  for (int c = 'A'; c <= 'Z'; ++c) table[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c + 32);
  table[kGap] = 'x';
  return table;
}();

// Counter slot of each byte: 0 A, 1 C, 2 G, 3 T/U, 4 other.
constexpr std::array<std::uint8_t, 256> kCountSlot = [] {
  std::array<std::uint8_t, 256> table{};
  table.fill(4);
  for (char c : {'A', 'a'}) table[static_cast<std::uint8_t>(c)] = 0;
  for (char c : {'C', 'c'}) table[static_cast<std::uint8_t>(c)] = 1;
  for (char c : {'G', 'g'}) table[static_cast<std::uint8_t>(c)] = 2;
  for (char c : {'T', 't', 'U', 'u'}) table[static_cast<std::uint8_t>(c)] = 3;
  return table;
}();

}  // namespace

std::size_t DnaFilter(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  std::size_t written = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t b = src[i];
    dst[written] = b;  // always store, advance only when kept: no branch
    written += kDnaKeep[b];
  }
  return written;
}

std::size_t LetterFilter(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  std::size_t written = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t out = kLetterOut[src[i]];
    dst[written] = out;
    written += out != 0;
  }
  return written;
}

BaseCounts CountBases(const std::uint8_t* src, std::size_t n) noexcept {
  // Four interleaved histograms break the dependency between neighbouring
  // increments of the same counter.
  std::uint32_t hist[4][5] = {};
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    ++hist[0][kCountSlot[src[i]]];
    ++hist[1][kCountSlot[src[i + 1]]];
    ++hist[2][kCountSlot[src[i + 2]]];
    ++hist[3][kCountSlot[src[i + 3]]];
  }
  for (; i < n; ++i) ++hist[0][kCountSlot[src[i]]];
  std::uint32_t total[5] = {};
  for (const auto& h : hist)
    for (int s = 0; s < 5; ++s) total[s] += h[s];
  return BaseCounts{static_cast<std::int32_t>(total[0]), static_cast<std::int32_t>(total[1]),
                    static_cast<std::int32_t>(total[2]), static_cast<std::int32_t>(total[3]),
                    static_cast<std::int32_t>(total[4])};
}

}  // namespace seq
