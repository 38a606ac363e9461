// The rules every kernel follows, each written here on its own, from what
// the letters and codes mean rather than from the product's tables, and
// gathered as a set of plain one-byte-at-a-time kernels (kRules) that the
// kernel tests and the kernel fuzzer hold every set against, the scalar one
// included. This is the one place the rules are written again, on purpose.
//
//   The accepted letters, in either case: the sixteen IUPAC nucleotide
//   letters and X, each standing for a set of bases; U stands for T, X and
//   the gap "-" for any base. A base code is that set as bits, A 1, C 2,
//   G 4, T 8; every other byte is rejected (code 0).
//   The complement of a set swaps A with T and C with G.
//   A base digit exists only for a single base: A 0, C 1, G 2, T 3.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "sequence/core/filters.h"
#include "sequence/core/simd/kernels.h"

namespace kernel_rules {

struct Letter {
  char letter;
  std::string_view bases;
};

// The accepted letters and the bases each stands for.
inline constexpr Letter kLetters[] = {
    {'A', "A"},   {'C', "C"},   {'G', "G"},   {'T', "T"},    {'U', "T"},   {'R', "AG"},
    {'Y', "CT"},  {'S', "CG"},  {'W', "AT"},  {'K', "GT"},   {'M', "AC"},  {'B', "CGT"},
    {'D', "AGT"}, {'H', "ACT"}, {'V', "ACG"}, {'N', "ACGT"}, {'X', "ACGT"},
};
inline constexpr char kGap = '-';

constexpr std::uint8_t BitOf(char base) {
  return base == 'A' ? 1 : base == 'C' ? 2 : base == 'G' ? 4 : base == 'T' ? 8 : 0;
}
constexpr std::uint8_t CodeOfBases(std::string_view bases) {
  std::uint8_t code = 0;
  for (const char b : bases) code = static_cast<std::uint8_t>(code | BitOf(b));
  return code;
}

// The base code of a character code (any 32-bit value), 0 when rejected.
constexpr std::uint8_t CodeOf(std::int64_t ch) {
  if (ch == kGap) return CodeOfBases("ACGT");
  if (ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
  for (const Letter& l : kLetters)
    if (ch == l.letter) return CodeOfBases(l.bases);
  return 0;
}

// The letter of a base code 1..15: the one accepted letter, other than U
// and X, that stands for exactly those bases.
constexpr char LetterOf(std::uint8_t code) {
  for (const Letter& l : kLetters)
    if (l.letter != 'U' && l.letter != 'X' && CodeOfBases(l.bases) == code) return l.letter;
  return '?';
}

// The complement of the low four bits read as a set of bases.
constexpr std::uint8_t ComplementOf(std::uint8_t code) {
  constexpr char kPartner[] = {'T', 'G', 'C', 'A'};  // of A, C, G, T
  std::uint8_t out = 0;
  for (int i = 0; i < 4; ++i)
    if ((code & BitOf("ACGT"[i])) != 0) out = static_cast<std::uint8_t>(out | BitOf(kPartner[i]));
  return out;
}

// The base digit of a byte, or -1 when it is not a single base.
constexpr int DigitOf(std::uint8_t b) {
  for (int d = 0; d < 4; ++d)
    if (b == BitOf("ACGT"[d])) return d;
  return -1;
}

// The same over every byte value, for the kernels below.
template <class F>
constexpr std::array<std::uint8_t, 256> OverEveryByte(F f) {
  std::array<std::uint8_t, 256> table{};
  for (int b = 0; b < 256; ++b) table[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(f(b));
  return table;
}
inline constexpr auto kCode = OverEveryByte([](int b) { return CodeOf(b); });
inline constexpr auto kLetter = OverEveryByte([](int b) { return b >= 1 && b <= 15 ? LetterOf(static_cast<std::uint8_t>(b)) : 0; });
inline constexpr auto kComplement = OverEveryByte([](int b) { return ComplementOf(static_cast<std::uint8_t>(b)); });
inline constexpr auto kDigit = OverEveryByte([](int b) { return DigitOf(static_cast<std::uint8_t>(b)) & 0xFF; });

// The codon number of three bytes: digit(first) + 4 digit(second) + 16
// digit(third) when all three are single bases, else the first byte with
// bit 7 set.
constexpr std::uint8_t CodonNumberOf(std::uint8_t first, std::uint8_t second, std::uint8_t third) {
  const int x = kDigit[first], y = kDigit[second], z = kDigit[third];
  return x == 0xFF || y == 0xFF || z == 0xFF ? static_cast<std::uint8_t>(first | 0x80)
                                             : static_cast<std::uint8_t>(x + 4 * y + 16 * z);
}

// The entry of a name table that names a codon: its bytes' low nibbles, the
// first byte's the highest.
constexpr std::size_t NameIndexOf(std::uint8_t first, std::uint8_t second, std::uint8_t third) {
  return (first % 16) * 256u + (second % 16) * 16u + third % 16;
}

// Whether the letter rule accepts every one of n bytes.
constexpr bool AllAccepted(const std::uint8_t* src, std::size_t n) {
  for (std::size_t k = 0; k < n; ++k)
    if (kCode[src[k]] == 0) return false;
  return true;
}

// The rules as kernels, one byte at a time.
namespace rules {

inline void Complement(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  for (std::size_t k = 0; k < n; ++k) dst[k] = kComplement[src[k]];
}
inline void Reverse(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  for (std::size_t k = 0; k < n; ++k) dst[n - 1 - k] = src[k];
}
inline void ReverseComplement(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  for (std::size_t k = 0; k < n; ++k) dst[n - 1 - k] = kComplement[src[k]];
}
// Letters for codes 1..15; any other byte rejects the whole.
inline bool NumsToChars(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  for (std::size_t k = 0; k < n; ++k) {
    if (src[k] < 1 || src[k] > 15) return false;
    dst[k] = kLetter[src[k]];
  }
  return true;
}
// The accepted letters and gaps, each as it is.
inline std::size_t DnaFilter(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  std::size_t kept = 0;
  for (std::size_t k = 0; k < n; ++k)
    if (kCode[src[k]] != 0) dst[kept++] = src[k];
  return kept;
}
// Every ASCII letter lower-cased, and "x" for a gap.
inline std::size_t LetterFilter(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  std::size_t kept = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const std::uint8_t b = src[k];
    if (b >= 'a' && b <= 'z') dst[kept++] = b;
    else if (b >= 'A' && b <= 'Z') dst[kept++] = static_cast<std::uint8_t>(b + ('a' - 'A'));
    else if (b == kGap) dst[kept++] = 'x';
  }
  return kept;
}
// A, C, G, T or U in either case; everything else is other. Counted in
// 32 bits, wrapping.
inline seq::BaseCounts CountBases(const std::uint8_t* src, std::size_t n) noexcept {
  std::uint32_t a = 0, c = 0, g = 0, t = 0, other = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const std::uint8_t b = src[k] >= 'a' && src[k] <= 'z' ? static_cast<std::uint8_t>(src[k] - 32) : src[k];
    if (b == 'A') ++a;
    else if (b == 'C') ++c;
    else if (b == 'G') ++g;
    else if (b == 'T' || b == 'U') ++t;
    else ++other;
  }
  return {static_cast<std::int32_t>(a), static_cast<std::int32_t>(c), static_cast<std::int32_t>(g),
          static_cast<std::int32_t>(t), static_cast<std::int32_t>(other)};
}
// Codes up to the first rejected byte, whose place it gives.
inline std::size_t CharsToNums(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  for (std::size_t k = 0; k < n; ++k) {
    if (kCode[src[k]] == 0) return k;
    dst[k] = kCode[src[k]];
  }
  return n;
}
// For each triplet that fits, its codon number (CodonNumberOf).
inline void CodonNumbers(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  for (std::size_t k = 0; k + 2 < n; ++k) dst[k] = CodonNumberOf(src[k], src[k + 1], src[k + 2]);
}
// The three characters of the reference name each codon's bytes pick
// (NameIndexOf).
inline void CodonNames(const std::uint8_t* src, std::size_t codons, const seq::simd::NameSet* names,
                       char* dst) noexcept {
  for (std::size_t c = 0; c < codons; ++c)
    std::memcpy(dst + 3 * c, names->byNibbles[NameIndexOf(src[3 * c], src[3 * c + 1], src[3 * c + 2])].data(), 3);
}
// The codon numbers of the letters' codes; true when every letter is
// accepted.
inline bool LettersToNumbers(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  for (std::size_t k = 0; k + 2 < n; ++k) dst[k] = CodonNumberOf(kCode[src[k]], kCode[src[k + 1]], kCode[src[k + 2]]);
  return AllAccepted(src, n);
}
// The names of the letters' codes; true when every letter is accepted.
inline bool LettersToNames(const std::uint8_t* src, std::size_t codons, const seq::simd::NameSet* names,
                           char* dst) noexcept {
  for (std::size_t c = 0; c < codons; ++c)
    std::memcpy(dst + 3 * c,
                names->byNibbles[NameIndexOf(kCode[src[3 * c]], kCode[src[3 * c + 1]], kCode[src[3 * c + 2]])].data(), 3);
  return AllAccepted(src, 3 * codons);
}
inline bool Always() noexcept { return true; }

}  // namespace rules

inline constexpr seq::simd::Kernels kRules = {
    .name = "rules",
    .supported = rules::Always,
    .complement = rules::Complement,
    .reverse = rules::Reverse,
    .reverseComplement = rules::ReverseComplement,
    .numsToChars = rules::NumsToChars,
    .dnaFilter = rules::DnaFilter,
    .letterFilter = rules::LetterFilter,
    .countBases = rules::CountBases,
    .charsToNums = rules::CharsToNums,
    .codonNumbers = rules::CodonNumbers,
    .codonNames = rules::CodonNames,
    .lettersToNumbers = rules::LettersToNumbers,
    .lettersToNames = rules::LettersToNames,
};
// (Every kernel needs its rule here; SimdKernels.EverySetFillsEveryKernel
// checks that kRules fills them all.)

}  // namespace kernel_rules
