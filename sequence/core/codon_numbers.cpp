#include "sequence/core/codon_numbers.h"

#include "sequence/core/alphabet.h"

namespace seq {
namespace {

// kNoDigit is one bit that no digit 0..3 has, so OR-ing the three digits of a
// triplet tells at once whether any of them is missing.
static_assert(kNoDigit == 4, "the marker test relies on kNoDigit being bit 2 alone");

// Codon number of the digits (dx, dy, dz) of the triplet (x, y, z), or the
// marker of x. Both are computed and one selected, so the loop has no branch.
constexpr std::uint8_t CodonOfDigits(std::uint8_t x, unsigned dx, unsigned dy, unsigned dz) noexcept {
  const unsigned number = dx + 4u * dy + 16u * dz;
  const unsigned marker = x | unsigned{kCodonMarker};
  return static_cast<std::uint8_t>(((dx | dy | dz) & kNoDigit) != 0 ? marker : number);
}

constexpr std::uint8_t Codon(std::uint8_t x, std::uint8_t y, std::uint8_t z) noexcept {
  return CodonOfDigits(x, kBaseDigit[x], kBaseDigit[y], kBaseDigit[z]);
}

static_assert(Codon(1, 2, 4) == 0x24 && Codon(8, 8, 8) == 0x3F && Codon(1, 8, 4) == 44);
static_assert(Codon(1, 15, 4) == 0x81 && Codon(0x41, 0x43, 0x47) == 0xC1 && Codon(0xFF, 1, 1) == 0xFF);
static_assert(Codon(1, 2, 0) == 0x81 && Codon(17, 8, 4) == 0x91);

}  // namespace

void SeqNumsToNum3s(const std::uint8_t* src, std::int32_t n, std::uint8_t* dst, bool circular) noexcept {
  if (n <= 0) return;
  const auto count = static_cast<std::size_t>(n);
  if (count < 3) {
    for (std::size_t k = 0; k < count; ++k) dst[k] = static_cast<std::uint8_t>(src[k] | kCodonMarker);
    return;
  }
  // Sliding window: each byte's digit is looked up once.
  unsigned d0 = kBaseDigit[src[0]];
  unsigned d1 = kBaseDigit[src[1]];
  for (std::size_t k = 0; k + 2 < count; ++k) {
    const unsigned d2 = kBaseDigit[src[k + 2]];
    dst[k] = CodonOfDigits(src[k], d0, d1, d2);
    d0 = d1;
    d1 = d2;
  }
  if (circular) {
    dst[count - 2] = Codon(src[count - 2], src[count - 1], src[0]);
    dst[count - 1] = Codon(src[count - 1], src[0], src[1]);
  } else {
    dst[count - 2] = static_cast<std::uint8_t>(src[count - 2] | kCodonMarker);
    dst[count - 1] = static_cast<std::uint8_t>(src[count - 1] | kCodonMarker);
  }
}

std::size_t SeqNumToNum3Separated(std::int32_t in1st, std::int32_t in2nd, std::int32_t in3rd,
                                  std::uint8_t* dst) noexcept {
  // Single-base codes in the order the loops visit them: T, G, C, A.
  constexpr std::uint8_t kVisitOrder[4] = {8, 4, 2, 1};
  const auto first = static_cast<std::uint32_t>(in1st);
  const auto second = static_cast<std::uint32_t>(in2nd);
  const auto third = static_cast<std::uint32_t>(in3rd);
  std::size_t count = 0;
  for (const std::uint8_t x : kVisitOrder) {
    if ((first & x) == 0) continue;
    for (const std::uint8_t y : kVisitOrder) {
      if ((second & y) == 0) continue;
      for (const std::uint8_t z : kVisitOrder)
        if ((third & z) != 0) dst[count++] = Codon(x, y, z);
    }
  }
  return count;
}

}  // namespace seq
