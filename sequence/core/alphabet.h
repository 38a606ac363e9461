// The base-code alphabet: IUPAC letters to and from 4-bit base codes
// (bit 1 = A, 2 = C, 4 = G, 8 = T; U is held as T), the complement rule and
// base digits. Every table here is typed once or derived from the rule.
#pragma once

#include <array>
#include <cstdint>

namespace seq {

// Code-to-letter table, indexed by base code 0..15; entry 0 is "?".
inline constexpr char kCodeToLetter[16] = {'?', 'A', 'C', 'M', 'G', 'R', 'S', 'V',
                                           'T', 'W', 'Y', 'H', 'K', 'D', 'B', 'N'};

// Letter-to-code table, indexed A = 0 .. Z = 25; 0 marks a non-nucleotide letter.
inline constexpr std::uint8_t kLetterToCode[26] = {
//  A   B  C   D  E  F  G   H  I  J   K  L  M   N  O  P  Q  R  S  T  U  V  W   X   Y  Z
    1, 14, 2, 13, 0, 0, 4, 11, 0, 0, 12, 0, 3, 15, 0, 0, 0, 5, 6, 8, 8, 7, 9, 15, 10, 0};

inline constexpr std::int32_t kGap = '-';

// Letter rule: the base code of a character code, or 0 when the character is
// not a nucleotide letter. A gap reads as N; both cases give the same code;
// the full 32-bit value counts (321 is not "A").
// Complexity: constant. Never throws.
constexpr std::uint8_t LetterToCode(std::int32_t ch) noexcept {
  if (ch == kGap) ch = 'N';
  const std::int64_t i = ch >= 'a' ? std::int64_t{ch} - 'a' : std::int64_t{ch} - 'A';
  if (i < 0 || i > 25) return 0;
  return kLetterToCode[i];
}

// The letter rule over every byte value, for byte-at-a-time scanning.
inline constexpr std::array<std::uint8_t, 256> kByteToCode = [] {
  std::array<std::uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) table[static_cast<std::size_t>(c)] = LetterToCode(c);
  return table;
}();

// Complement rule: reverse the low four bits (A<->T, C<->G); higher bits drop.
constexpr std::uint8_t ComplementCode(std::uint32_t code) noexcept {
  return static_cast<std::uint8_t>(((code & 1u) << 3) | ((code & 2u) << 1) | ((code & 4u) >> 1) |
                                   ((code & 8u) >> 3));
}

// Base digits: 0/1/2/3 for the single-base codes 1/2/4/8 (A/C/G/T), and
// kNoDigit for every other byte (0, ambiguity codes, 16 and above).
inline constexpr std::uint8_t kNoDigit = 4;
inline constexpr std::array<std::uint8_t, 256> kBaseDigit = [] {
  std::array<std::uint8_t, 256> table{};
  table.fill(kNoDigit);
  table[1] = 0;
  table[2] = 1;
  table[4] = 2;
  table[8] = 3;
  return table;
}();

// The readings of three base codes: calls visit(d0, d1, d2) with the base
// digits of every codon of single bases they allow, visiting the bits 8, 4,
// 2, 1 (T, G, C, A) of each code with the first outermost and the third
// innermost, and reading no other bit. Stops at the first visit that gives
// false, and then gives false itself.
// Complexity: at most 64 visits. Never throws.
template <class Visit>
constexpr bool ForEachReading(std::uint32_t first, std::uint32_t second, std::uint32_t third, Visit visit) noexcept {
  // The single bases in the order of the visit, as bits and as base digits;
  // plain arrays keep the compile-time tables built over this within clang's
  // default step limit.
  constexpr unsigned kBit[4] = {8, 4, 2, 1};    // T, G, C, A
  constexpr unsigned kDigit[4] = {3, 2, 1, 0};  // kBaseDigit of each bit
  for (unsigned i = 0; i < 4; ++i) {
    if ((first & kBit[i]) == 0) continue;
    for (unsigned j = 0; j < 4; ++j) {
      if ((second & kBit[j]) == 0) continue;
      for (unsigned k = 0; k < 4; ++k)
        if ((third & kBit[k]) != 0 && !visit(kDigit[i], kDigit[j], kDigit[k])) return false;
    }
  }
  return true;
}

static_assert(kBaseDigit[8] == 3 && kBaseDigit[4] == 2 && kBaseDigit[2] == 1 && kBaseDigit[1] == 0);

static_assert([] {
  for (int code = 1; code < 16; ++code)
    if (LetterToCode(kCodeToLetter[code]) != code) return false;
  return true;
}(), "code-to-letter and letter-to-code must round-trip");
static_assert(LetterToCode('-') == 15 && LetterToCode('x') == 15 && LetterToCode('u') == 8);
static_assert(LetterToCode('[') == 0 && LetterToCode('`') == 0 && LetterToCode(123) == 0);
static_assert(LetterToCode(-1) == 0 && LetterToCode(321) == 0 && LetterToCode(INT32_MIN) == 0);
static_assert(ComplementCode(1) == 8 && ComplementCode(2) == 4 && ComplementCode(6) == 6 &&
              ComplementCode(9) == 9 && ComplementCode(65) == 8 && ComplementCode(16) == 0);

}  // namespace seq
