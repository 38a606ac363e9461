// Lookup tables of the x86 vector kernels (pshufb tables of 16 entries and
// the pack indices), shared by the SSSE3 and AVX2 instantiations.
// Each is derived from the rule it stands for, never typed.
#pragma once

#include <array>
#include <cstdint>

#include "sequence/core/simd/bases.h"

namespace seq::simd::x86 {

using Table16 = std::array<std::uint8_t, 16>;

// ComplementCode of each low nibble, for one pshufb.
inline constexpr Table16 kComplement = [] {
  Table16 table{};
  for (unsigned c = 0; c < 16; ++c) table[c] = ComplementCode(c);
  return table;
}();

// kCodeToLetter as bytes, for one pshufb.
inline constexpr Table16 kLetterOfCode = [] {
  Table16 table{};
  for (unsigned c = 0; c < 16; ++c) table[c] = static_cast<std::uint8_t>(kCodeToLetter[c]);
  return table;
}();

// The letter rule on the bytes 0x40 + i and 0x50 + i. A letter with bit 5
// cleared (upper case) lands in one of these two rows, so two pshufb give the
// code of every letter; the gap is tested on its own.
inline constexpr Table16 kCodeOfRow4 = [] {
  Table16 table{};
  for (int i = 0; i < 16; ++i) table[static_cast<std::size_t>(i)] = LetterToCode(0x40 + i);
  return table;
}();
inline constexpr Table16 kCodeOfRow5 = [] {
  Table16 table{};
  for (int i = 0; i < 16; ++i) table[static_cast<std::size_t>(i)] = LetterToCode(0x50 + i);
  return table;
}();
// Row 4's codes XOR row 5's: the table LetterCodes reads for row 5.
inline constexpr Table16 kCodeOfRow4Step = [] {
  Table16 table{};
  for (std::size_t i = 0; i < 16; ++i) table[i] = static_cast<std::uint8_t>(kCodeOfRow4[i] ^ kCodeOfRow5[i]);
  return table;
}();
static_assert(kCodeOfRow4[1] == 1 && kCodeOfRow4[0] == 0 && kCodeOfRow5[10] == 0 && kCodeOfRow5[5] == 8);
// Lower case reads the same rows once bit 5 is cleared.
static_assert([] {
  for (int i = 0; i < 16; ++i)
    if (LetterToCode(0x60 + i) != kCodeOfRow4[static_cast<std::size_t>(i)] ||
        LetterToCode(0x70 + i) != kCodeOfRow5[static_cast<std::size_t>(i)])
      return false;
  return true;
}());

// A base code's digit placed at its place in a codon number: first base
// times 1, second times 4, third times 16; kNoDigitFlag for a byte with no
// digit. Indexed by min(byte, 16), so every byte of 16 and above reads entry
// 0, which has no digit either. The flag has every bit set: the OR of a
// triplet's three entries is then the flag whenever one is, which has the
// codon marker's bit (bit 7, which the kernels may test by its sign) and is
// at least every marker byte, so the unsigned minimum with the marker takes
// the marker there and the number (below 64) elsewhere.
inline constexpr std::uint8_t kNoDigitFlag = 0xFF;
static_assert(kNoDigitFlag == 0xFF && (kNoDigitFlag & kCodonMarker) != 0,
              "the kernels take the marker by the flag's sign bit or by the unsigned minimum");
constexpr Table16 DigitTimes(unsigned weight) {
  Table16 table{};
  for (unsigned c = 0; c < 16; ++c)
    table[c] = kBaseDigit[c] == kNoDigit ? kNoDigitFlag : static_cast<std::uint8_t>(kBaseDigit[c] * weight);
  return table;
}
inline constexpr Table16 kDigitTimes1 = DigitTimes(1);
inline constexpr Table16 kDigitTimes4 = DigitTimes(4);
inline constexpr Table16 kDigitTimes16 = DigitTimes(16);
static_assert(kBaseDigit[16] == kNoDigit && kDigitTimes1[0] == kNoDigitFlag && kDigitTimes16[8] == 48);

// The bytes the letter rule accepts, but the gap, by two lookups at the
// byte itself (its low nibble, and 0 from both when bit 7 is set): in each
// column (low nibble) the accepted rows (bits 4 to 6) form a subcube, some
// bits fixed and the others free, so a byte b is accepted when
// (b | kAcceptFree[b]) == kAcceptIs[b]. kAcceptFree holds the free row bits
// and the whole low nibble; kAcceptIs those and the fixed bits' values, or
// 0xFF in a column that accepts no row, which no byte below 128 reaches.
// A byte from 128 up reads 0 from both and is not 0 itself. The gap, in M's
// column beside M and m, is tested on its own.
struct AcceptColumns {
  Table16 free{}, is{};
};
inline constexpr AcceptColumns kAcceptColumns = [] {
  AcceptColumns t;
  for (unsigned lo = 0; lo < 16; ++lo) {
    unsigned all = 0x7, any = 0, count = 0;
    for (unsigned row = 0; row < 8; ++row) {
      const unsigned b = 16 * row + lo;
      if (kByteToCode[b] == 0 || b == static_cast<unsigned>(kGap)) continue;
      all &= row;
      any |= row;
      ++count;
    }
    // The bits in which the rows differ; the check below fails the build
    // when the rows are not all the values of those bits.
    const unsigned freeBits = all ^ any;
    t.free[lo] = static_cast<std::uint8_t>(0x0F | freeBits << 4);
    t.is[lo] = count == 0 ? 0xFF : static_cast<std::uint8_t>(0x0F | any << 4);
  }
  return t;
}();
inline constexpr Table16 kAcceptFree = kAcceptColumns.free;
inline constexpr Table16 kAcceptIs = kAcceptColumns.is;
static_assert([] {
  for (unsigned b = 0; b < 256; ++b) {
    const unsigned lo = b & 15u;
    const unsigned freeBits = b < 128 ? kAcceptFree[lo] : 0, is = b < 128 ? kAcceptIs[lo] : 0;
    const bool accepted = (b | freeBits) == is || b == static_cast<unsigned>(kGap);
    if (accepted != (kByteToCode[b] != 0)) return false;
  }
  return true;
}(), "the columns and the gap accept exactly the bytes the letter rule accepts");

// Packing kept bytes (the simdprune technique): for each 8-bit keep mask the
// positions of its set bits in increasing order, then padding, as pshufb
// indices into one 8-byte group. kPackIndicesHigh holds the same positions
// plus 8, for the upper group of a 16-byte vector. kPopCount is the number
// of bits set.
using PackTable = std::array<std::array<std::uint8_t, 8>, 256>;
constexpr PackTable PackIndices(unsigned first) {
  PackTable table{};
  for (unsigned mask = 0; mask < 256; ++mask) {
    unsigned out = 0;
    for (unsigned bit = 0; bit < 8; ++bit)
      if ((mask >> bit & 1u) != 0) table[mask][out++] = static_cast<std::uint8_t>(first + bit);
    while (out < 8) table[mask][out++] = static_cast<std::uint8_t>(first + 7);  // lands past the kept bytes
  }
  return table;
}
alignas(8) inline constexpr PackTable kPackIndices = PackIndices(0);
alignas(8) inline constexpr PackTable kPackIndicesHigh = PackIndices(8);
inline constexpr auto kPopCount = [] {
  std::array<std::uint8_t, 256> table{};
  for (unsigned mask = 0; mask < 256; ++mask)
    for (unsigned bit = 0; bit < 8; ++bit) table[mask] = static_cast<std::uint8_t>(table[mask] + (mask >> bit & 1u));
  return table;
}();

// The same tables as plain pointers, for the kernels to index with the
// built-in subscript. The kernels are compiled in a target region, and
// GCC for i686 will not inline a function defined outside one (std::array's
// operator[] and data() among them) into a function inside it unless the
// whole file realigns its stack; each lookup would then be a call.
static_assert(sizeof(PackTable) == 256 * 8 && sizeof(kPopCount) == 256, "the tables are flat bytes");
inline constexpr const std::uint8_t* kPackIndexBytes = &kPackIndices[0][0];
inline constexpr const std::uint8_t* kPackIndexHighBytes = &kPackIndicesHigh[0][0];
inline constexpr const std::uint8_t* kPopCountBytes = kPopCount.data();
static_assert(kPackIndices[0b10100110][0] == 1 && kPackIndices[0b10100110][3] == 7 &&
              kPackIndicesHigh[0b10100110][0] == 9 && kPopCount[0b10100110] == 4);

}  // namespace seq::simd::x86
