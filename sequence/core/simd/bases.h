// The plain types and byte rules that the kernels compute and the
// algorithms above them share: the base-code alphabet (bit 1 = A, 2 = C,
// 4 = G, 8 = T; U is held as T), the letter and complement rules, base
// digits, codon numbers and their marker, the nibble index of a codon and
// the base counts. It sits at the bottom of the sequence core and includes
// nothing of it; every table here is typed once or derived from the rule.
#pragma once

#include <array>
#include <cstddef>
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

// Codon numbers: one byte per sequence position naming the triplet that
// starts there, first base least significant. Bit 7 alone tells a marker
// byte (the triplet's first byte with bit 7 set) from a codon number.
inline constexpr std::uint8_t kCodonMarker = 0x80;

// The codon number of three base digits (each 0..3), first least significant.
constexpr std::uint8_t CodonNumberOfDigits(unsigned dx, unsigned dy, unsigned dz) noexcept {
  return static_cast<std::uint8_t>(dx + 4u * dy + 16u * dz);
}

// The codon number of the triplet (x, y, z), or the marker of x when some
// byte has no base digit. Complexity: constant. Never throws.
constexpr std::uint8_t CodonNumber(std::uint8_t x, std::uint8_t y, std::uint8_t z) noexcept {
  const unsigned dx = kBaseDigit[x], dy = kBaseDigit[y], dz = kBaseDigit[z];
  // kNoDigit is one bit that no digit 0..3 has, so one OR tells whether any
  // digit is missing.
  static_assert(kNoDigit == 4, "the marker test relies on kNoDigit being bit 2 alone");
  return ((dx | dy | dz) & kNoDigit) != 0 ? static_cast<std::uint8_t>(unsigned{x} | kCodonMarker)
                                          : CodonNumberOfDigits(dx, dy, dz);
}

// Index of a codon of base codes by their low four bits:
// (b0 & 15) << 8 | (b1 & 15) << 4 | (b2 & 15).
constexpr std::size_t NibbleIndex(std::uint32_t b0, std::uint32_t b1, std::uint32_t b2) noexcept {
  return ((b0 & 15u) << 8) | ((b1 & 15u) << 4) | (b2 & 15u);
}

// The counts of a text's bases: A, C, G, T with U, and everything else.
struct BaseCounts {
  std::int32_t a = 0;
  std::int32_t c = 0;
  std::int32_t g = 0;
  std::int32_t t = 0;  // T and U
  std::int32_t other = 0;
};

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
static_assert(CodonNumber(1, 2, 4) == 0x24 && CodonNumber(8, 8, 8) == 0x3F && CodonNumber(1, 8, 4) == 44);
static_assert(CodonNumber(1, 15, 4) == 0x81 && CodonNumber(0x41, 0x43, 0x47) == 0xC1 &&
              CodonNumber(0xFF, 1, 1) == 0xFF);
static_assert(CodonNumber(1, 2, 0) == 0x81 && CodonNumber(17, 8, 4) == 0x91);

}  // namespace seq
