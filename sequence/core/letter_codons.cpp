#include "sequence/core/letter_codons.h"

#include <algorithm>

#include "sequence/core/codon_numbers.h"
#include "sequence/core/codon_tables.h"
#include "sequence/core/line_head.h"
#include "sequence/core/simd/kernels.h"
#include "sequence/core/translate.h"

namespace seq {
namespace {

// At least 3 and at most the text's n (or 3), so that a piece and the two
// letters after it cannot overflow.
std::size_t ClampPiece(std::size_t piece, std::size_t n) noexcept {
  return std::clamp<std::size_t>(piece, 3, std::max<std::size_t>(n, 3));
}

// True when the letter rule accepts all n bytes of text, n >= 16; their
// codes go through a piece on the stack and are dropped.
[[gnu::noinline]] bool AcceptedInPieces(const simd::Kernels& k, const std::uint8_t* text, std::size_t n,
                                        std::size_t piece) noexcept {
  std::uint8_t codes[kLetterPiece];
  piece = std::min(piece, kLetterPiece);
  for (std::size_t at = 0; at < n; at += piece) {
    const std::size_t len = std::min(piece, n - at);
    if (k.charsToNums(text + at, len, codes) != len) return false;
  }
  return true;
}

// True when the letter rule accepts all n bytes of text. The few bytes
// around a translation's codons (an offset, a last one or two) are looked up
// here, in the caller: a kernel call costs more than they do.
inline bool Accepted(const simd::Kernels& k, const std::uint8_t* text, std::size_t n, std::size_t piece) noexcept {
  if (n >= 16) return AcceptedInPieces(k, text, n, piece);
  unsigned rejected = 0;
  for (std::size_t i = 0; i < n; ++i) rejected |= kByteToCode[text[i]] == 0 ? 1u : 0u;
  return rejected == 0;
}

}  // namespace

bool SeqCharsToNum3s(const std::uint8_t* text, std::int32_t count, std::uint8_t* dst, std::size_t piece) noexcept {
  if (count <= 0) return true;
  const auto n = static_cast<std::size_t>(count);
  piece = ClampPiece(piece, n);
  const simd::Kernels& k = simd::Active();
  if (n < 3) {
    if (!Accepted(k, text, n, piece)) return false;
    for (std::size_t i = 0; i < n; ++i) dst[i] = static_cast<std::uint8_t>(kByteToCode[text[i]] | kCodonMarker);
    return true;
  }
  // Each window of letters gives the numbers of its positions but the last
  // two (the head's up to the first line boundary, then pieces), and the
  // next window starts two letters before this one ends; the last two
  // positions wrap round to the first two letters.
  if (!InLinePieces(text, n - 2, 1, piece, [&](std::size_t at, std::size_t len) {
        return k.lettersToNumbers(text + at, len + 2, dst + at);
      }))
    return false;
  const std::uint8_t first = kByteToCode[text[0]], second = kByteToCode[text[1]];
  const std::uint8_t last = kByteToCode[text[n - 1]], beforeLast = kByteToCode[text[n - 2]];
  dst[n - 2] = CodonNumber(beforeLast, last, first);
  dst[n - 1] = CodonNumber(last, first, second);
  return true;
}

std::int32_t SeqCharsToAmi(const std::uint8_t* text, std::int32_t count, std::int32_t offset, CodonTable table, char* dst,
                           std::size_t piece) noexcept {
  if (count <= 0) return 0;
  const auto n = static_cast<std::size_t>(count);
  piece = ClampPiece(piece, n);
  const simd::Kernels& k = simd::Active();
  // The codons read text[start, end); the bytes before and after are only
  // checked. count - 3 cannot overflow once count > 0.
  const bool reads = offset >= 0 && offset <= count - 3;
  const std::size_t start = reads ? static_cast<std::size_t>(offset) : n;
  const std::size_t codons = reads ? (n - start) / 3 : 0;
  const std::size_t end = start + 3 * codons;
  const simd::NameSet* names = NameTable(table);
  if (!Accepted(k, text, start, piece)) return -1;
  // The first piece ends at the codons' first line boundary (line_head.h).
  const std::uint8_t* first = text + start;
  if (!InLinePieces(first, end - start, 3, piece - piece % 3, [&](std::size_t at, std::size_t len) {
        return k.lettersToNames(first + at, len / 3, names, dst + at);
      }))
    return -1;
  if (!Accepted(k, text + end, n - end, piece)) return -1;
  return static_cast<std::int32_t>(codons);
}

}  // namespace seq
