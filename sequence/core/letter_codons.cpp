#include "sequence/core/letter_codons.h"

#include <algorithm>

#include "sequence/core/codon_numbers.h"
#include "sequence/core/codon_tables.h"
#include "sequence/core/simd/kernels.h"
#include "sequence/core/translate.h"

namespace seq {
namespace {

// The codes of one piece go after the two codes a codon number carries over
// from the piece before it.
constexpr std::size_t kCarry = 2;
constexpr std::size_t kPieceCodes = kCarry + kLetterPiece;

std::size_t ClampPiece(std::size_t piece) noexcept { return std::clamp<std::size_t>(piece, 3, kLetterPiece); }

// True when the letter rule accepts all n bytes of text; the codes go
// through `codes`, piece by piece, and are dropped.
bool Accepted(const simd::Kernels& k, const std::uint8_t* text, std::size_t n, std::size_t piece,
              std::uint8_t* codes) noexcept {
  for (std::size_t at = 0; at < n; at += piece) {
    const std::size_t len = std::min(piece, n - at);
    if (k.charsToNums(text + at, len, codes) != len) return false;
  }
  return true;
}

}  // namespace

bool SeqCharsToNum3s(const std::uint8_t* text, std::int32_t count, std::uint8_t* dst, std::size_t piece) noexcept {
  if (count <= 0) return true;
  const auto n = static_cast<std::size_t>(count);
  piece = ClampPiece(piece);
  const simd::Kernels& k = simd::Active();
  std::uint8_t codes[kPieceCodes];
  if (n <= piece) {
    if (k.charsToNums(text, n, codes) != n) return false;
    SeqNumsToNum3s(codes, count, dst, true);
    return true;
  }
  // The first piece gives positions 0 .. piece - 3 and the two codes the
  // wrap-round ends on; each later one starts with the last two codes of the
  // piece before it, which gives the two positions that piece could not.
  if (k.charsToNums(text, piece, codes) != piece) return false;
  const std::uint8_t first = codes[0], second = codes[1];
  k.codonNumbers(codes, piece, dst);
  std::size_t held = piece;
  for (std::size_t done = piece; done < n;) {
    codes[0] = codes[held - 2];
    codes[1] = codes[held - 1];
    const std::size_t len = std::min(piece, n - done);
    if (k.charsToNums(text + done, len, codes + kCarry) != len) return false;
    held = kCarry + len;
    k.codonNumbers(codes, held, dst + done - kCarry);
    done += len;
  }
  dst[n - 2] = CodonNumber(codes[held - 2], codes[held - 1], first);
  dst[n - 1] = CodonNumber(codes[held - 1], first, second);
  return true;
}

std::int32_t SeqCharsToAmi(const std::uint8_t* text, std::int32_t count, std::int32_t offset, CodonTable table, char* dst,
                           std::size_t piece) noexcept {
  if (count <= 0) return 0;
  const auto n = static_cast<std::size_t>(count);
  piece = ClampPiece(piece);
  const simd::Kernels& k = simd::Active();
  std::uint8_t codes[kPieceCodes];
  // The codons read text[start, end); the bytes before and after are only
  // checked. count - 3 cannot overflow once count > 0.
  const bool reads = offset >= 0 && offset <= count - 3;
  const std::size_t start = reads ? static_cast<std::size_t>(offset) : n;
  const std::size_t codons = reads ? (n - start) / 3 : 0;
  const std::size_t end = start + 3 * codons;
  const simd::NameSet* names = NameTable(table);
  if (n <= piece) {  // one piece: the whole text converted in one go
    if (k.charsToNums(text, n, codes) != n) return -1;
    k.codonNames(codes + start, codons, names, dst);
    return static_cast<std::int32_t>(codons);
  }
  if (!Accepted(k, text, start, piece, codes)) return -1;
  const std::size_t codonPiece = piece - piece % 3;
  for (std::size_t at = start; at < end; at += codonPiece) {
    const std::size_t len = std::min(codonPiece, end - at);
    if (k.charsToNums(text + at, len, codes) != len) return -1;
    k.codonNames(codes, len / 3, names, dst + (at - start));
  }
  if (!Accepted(k, text + end, n - end, piece, codes)) return -1;
  return static_cast<std::int32_t>(codons);
}

}  // namespace seq
