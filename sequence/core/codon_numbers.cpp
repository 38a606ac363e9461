#include "sequence/core/codon_numbers.h"

#include "sequence/core/line_head.h"
#include "sequence/core/simd/kernels.h"

namespace seq {

void SeqNumsToNum3s(const std::uint8_t* src, std::int32_t n, std::uint8_t* dst, bool circular) noexcept {
  if (n <= 0) return;
  const auto count = static_cast<std::size_t>(n);
  if (count < 3) {
    for (std::size_t k = 0; k < count; ++k) dst[k] = static_cast<std::uint8_t>(src[k] | kCodonMarker);
    return;
  }
  // Every position whose triplet lies inside src (the head's positions,
  // up to the input's first line boundary, then the rest; a piece's call
  // reads the two bytes after it), then the last two.
  const simd::Kernels& k = simd::Active();
  InLinePieces(src, count - 2, 1, [&](std::size_t at, std::size_t len) {
    k.codonNumbers(src + at, len + 2, dst + at);
    return true;
  });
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
  std::size_t count = 0;
  ForEachReading(static_cast<std::uint32_t>(in1st), static_cast<std::uint32_t>(in2nd), static_cast<std::uint32_t>(in3rd),
                 [&](unsigned d0, unsigned d1, unsigned d2) {
                   // Codes 1, 2 and 12 (A, C, T or G) write 52 for ACT, then 36 for ACG.
                   dst[count++] = CodonNumberOfDigits(d0, d1, d2);
                   return true;
                 });
  return count;
}

}  // namespace seq
