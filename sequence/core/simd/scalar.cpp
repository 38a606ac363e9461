// The scalar reference of every kernel: a plain loop over the bytes, which
// the vector kernels must equal. It is also what runs on a CPU without the
// vector instructions and what the vector kernels call for the bytes left
// over after their last whole vector.
#include <array>
#include <cstring>

#include "sequence/core/simd/bases.h"
#include "sequence/core/simd/kernels.h"
#include "sequence/core/simd/sets.h"

namespace seq::simd {
namespace {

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

bool Always() noexcept { return true; }

void Complement(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  for (std::size_t k = 0; k < n; ++k) dst[k] = ComplementCode(src[k]);
}

void Reverse(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  for (std::size_t k = 0; k < n; ++k) dst[k] = src[n - 1 - k];
}

void ReverseComplement(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  for (std::size_t k = 0; k < n; ++k) dst[k] = ComplementCode(src[n - 1 - k]);
}

bool NumsToChars(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  unsigned bad = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t b = src[i];
    dst[i] = static_cast<std::uint8_t>(kCodeToLetter[b & 15u]);
    // b - 1 wraps 0 to 255, so one compare rejects both 0 and 16..255.
    bad |= static_cast<std::uint8_t>(b - 1u) >= 15u ? 1u : 0u;
  }
  return bad == 0;
}

// The nucleotide letters and the gap are exactly the bytes the letter rule
// accepts.
std::size_t DnaFilter(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  std::size_t written = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t b = src[i];
    dst[written] = b;  // always store, advance only when kept: no branch
    written += kByteToCode[b] != 0 ? 1u : 0u;
  }
  return written;
}

std::size_t LetterFilter(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  std::size_t written = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t out = kLetterOut[src[i]];
    dst[written] = out;
    written += out != 0 ? 1u : 0u;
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

std::size_t CharsToNums(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t code = kByteToCode[src[i]];
    if (code == 0) return i;
    dst[i] = code;
  }
  return n;
}

void CodonNumbers(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  for (std::size_t k = 0; k + 2 < n; ++k) dst[k] = CodonNumber(src[k], src[k + 1], src[k + 2]);
}

void CodonNames(const std::uint8_t* src, std::size_t codons, const NameSet* set, char* dst) noexcept {
  if (codons == 0) return;
  const NameBytes* names = set->byNibbles;
  // Four bytes per codon but the last, whose fourth byte would lie past the
  // output; the next codon overwrites the fourth byte.
  for (std::size_t c = 0; c + 1 < codons; ++c, src += 3, dst += 3)
    std::memcpy(dst, names[NibbleIndex(src[0], src[1], src[2])].data(), 4);
  std::memcpy(dst, names[NibbleIndex(src[0], src[1], src[2])].data(), 3);
}

bool LettersToNumbers(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  unsigned bad = 0;
  if (n < 3) {
    for (std::size_t i = 0; i < n; ++i) bad |= kByteToCode[src[i]] == 0 ? 1u : 0u;
    return bad == 0;
  }
  std::uint8_t x = kByteToCode[src[0]], y = kByteToCode[src[1]];
  bad |= (x == 0 || y == 0) ? 1u : 0u;
  for (std::size_t k = 0; k + 2 < n; ++k) {
    const std::uint8_t z = kByteToCode[src[k + 2]];
    bad |= z == 0 ? 1u : 0u;
    dst[k] = CodonNumber(x, y, z);
    x = y;
    y = z;
  }
  return bad == 0;
}

bool LettersToNames(const std::uint8_t* src, std::size_t codons, const NameSet* set, char* dst) noexcept {
  unsigned bad = 0;
  for (std::size_t c = 0; c < codons; ++c, src += 3, dst += 3) {
    const std::uint8_t x = kByteToCode[src[0]], y = kByteToCode[src[1]], z = kByteToCode[src[2]];
    bad |= (x == 0 || y == 0 || z == 0) ? 1u : 0u;
    std::memcpy(dst, set->byNibbles[NibbleIndex(x, y, z)].data(), 3);
  }
  return bad == 0;
}

constexpr Kernels kKernels = {
    .name = SEQ_SCALAR_SET,
    .supported = Always,
    .complement = Complement,
    .reverse = Reverse,
    .reverseComplement = ReverseComplement,
    .numsToChars = NumsToChars,
    .dnaFilter = DnaFilter,
    .letterFilter = LetterFilter,
    .countBases = CountBases,
    .charsToNums = CharsToNums,
    .codonNumbers = CodonNumbers,
    .codonNames = CodonNames,
    .lettersToNumbers = LettersToNumbers,
    .lettersToNames = LettersToNames,
};
static_assert(Complete(kKernels), "the scalar kernel set leaves its name, its support test or a kernel empty");

}  // namespace

const Kernels kScalar = kKernels;

}  // namespace seq::simd
