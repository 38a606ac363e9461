// Codon numbers and translation to amino-acid text.
#include "frame/host_string.h"
#include "frame/scratch_buffer.h"
#include "sequence/core/codon_numbers.h"
#include "sequence/core/letter_codons.h"
#include "sequence/core/translate.h"
#include "sequence/methods.h"
#include "sequence/string_method.h"

namespace gelvo {
namespace {

// The kernels take a signed 32-bit length, while a view holds a std::size_t.
std::int32_t Count(frame::ByteView view) noexcept { return static_cast<std::int32_t>(view.size); }

// A translation's names start from the codon at the offset (when it reads
// any codon at all; the buffer's place matters only then).
std::size_t Lead(std::int32_t offset) noexcept { return offset > 0 ? static_cast<std::size_t>(offset) : 0; }

host::String TranslateCodes(host::String inSeqNums, std::int32_t inOffset, seq::CodonTable table) noexcept {
  return StringMethod(inSeqNums, [=](frame::ByteView codes, std::uint8_t* out) {
    // The kernel reports codons, not bytes. Each codon fills three characters of out, so a count
    // of 2 gives a length of 6. The count is widened with no sign test, which relies on it never
    // being negative.
    const std::int32_t codons =
        seq::NumsToAmi(codes.data, Count(codes), inOffset, table, reinterpret_cast<char*>(out));
    return std::optional<std::size_t>(3 * static_cast<std::size_t>(codons));
  }, Flow::kForward, Lead(inOffset));
}

// The whole text is checked by the letter rule, so a rejected letter
// anywhere, even before the offset or in an unread tail, empties the result.
host::String TranslateText(host::String inSeqStr, std::int32_t inOffset, seq::CodonTable table) noexcept {
  return StringMethod(inSeqStr, [=](frame::ByteView text, std::uint8_t* out) -> std::optional<std::size_t> {
    const std::int32_t codons = seq::SeqCharsToAmi(text.data, Count(text), inOffset, table, reinterpret_cast<char*>(out));
    // A negative count means rejected text and has to be caught before the cast: -1 as a
    // std::size_t, times 3, would wrap to an enormous length. A count of 0 is not a rejection and
    // gives a length of 0.
    if (codons < 0) return std::nullopt;
    return 3 * static_cast<std::size_t>(codons);
  }, Flow::kForward, Lead(inOffset));
}

}  // namespace

host::String HOST_ENTRY Gelvo3_SeqStrToNumber3s(host::String inSeqStr) noexcept {
  return StringMethod(inSeqStr, [](frame::ByteView text, std::uint8_t* out) -> std::optional<std::size_t> {
    if (!seq::SeqCharsToNum3s(text.data, Count(text), out)) return std::nullopt;
    return text.size;
  });
}

host::String HOST_ENTRY Gelvo3_SeqNumsToNumber3s(host::String inSeqNums) noexcept {
  return StringMethod(inSeqNums, [](frame::ByteView codes, std::uint8_t* out) {
    // The sequence is read as a circle, so the last two positions get real codon numbers: codes 1,
    // 2, 4, 8 (A, C, G, T) give 36, 57, 14, 19, where 14 is G, T, A and 19 is T, A, C. With only
    // one or two codes there is no wrapping and each byte becomes its own marker.
    seq::SeqNumsToNum3s(codes.data, Count(codes), out, true);
    return std::optional<std::size_t>(codes.size);
  });
}

host::String HOST_ENTRY Gelvo3_SeqNumsToAmi(host::String inSeqNums, std::int32_t inOffset) noexcept {
  return TranslateCodes(inSeqNums, inOffset, seq::CodonTable::kStandard);
}

host::String HOST_ENTRY Gelvo3_SeqNumsToAmiORF(host::String inSeqNums, std::int32_t inOffset) noexcept {
  return TranslateCodes(inSeqNums, inOffset, seq::CodonTable::kOrf);
}

host::String HOST_ENTRY Gelvo3_SeqStrToAmi(host::String inSeqStr, std::int32_t inOffset) noexcept {
  return TranslateText(inSeqStr, inOffset, seq::CodonTable::kStandard);
}

host::String HOST_ENTRY Gelvo3_SeqStrToAmiORF(host::String inSeqStr, std::int32_t inOffset) noexcept {
  return TranslateText(inSeqStr, inOffset, seq::CodonTable::kOrf);
}

host::String HOST_ENTRY Gelvo3_SeqNumToNum3Separated(std::int32_t in1st, std::int32_t in2nd,
                                                     std::int32_t in3rd) noexcept {
  // Each argument allows at most four bases, so 4 * 4 * 4 codons is the most the kernel can write;
  // it does no bounds check of its own.
  constexpr std::size_t kMaxCodons = 64;
  frame::ScratchBuffer out(kMaxCodons);
  if (!out) return Fallback();
  // The kernel's count is the result's length: arguments 5, 1, 1 give the two bytes 2, 0 (G before
  // A), and an argument with no base bit gives 0 bytes.
  return Result(out, seq::SeqNumToNum3Separated(in1st, in2nd, in3rd, out.data()));
}

}  // namespace gelvo
