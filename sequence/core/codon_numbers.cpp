#include "sequence/core/codon_numbers.h"

#include "sequence/core/simd/kernels.h"

namespace seq {

void SeqNumsToNum3s(const std::uint8_t* src, std::int32_t n, std::uint8_t* dst, bool circular) noexcept {
  if (n <= 0) return;
  const auto count = static_cast<std::size_t>(n);
  if (count < 3) {
    for (std::size_t k = 0; k < count; ++k) dst[k] = static_cast<std::uint8_t>(src[k] | kCodonMarker);
    return;
  }
  // Every position whose triplet lies inside src, then the last two.
  simd::Active().codonNumbers(src, count, dst);
  if (circular) {
    dst[count - 2] = CodonNumber(src[count - 2], src[count - 1], src[0]);
    dst[count - 1] = CodonNumber(src[count - 1], src[0], src[1]);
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
        if ((third & z) != 0) dst[count++] = CodonNumber(x, y, z);
    }
  }
  return count;
}

}  // namespace seq
