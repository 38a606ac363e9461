// Base codes, complement, reverse and site matching.
#include "frame/host_string.h"
#include "sequence/core/alphabet.h"
#include "sequence/core/complement.h"
#include "sequence/core/convert.h"
#include "sequence/core/site_match.h"
#include "sequence/methods.h"
#include "sequence/string_method.h"

namespace gelvo {
namespace {

// The byte-to-byte transforms keep the input's length.
template <void (*Transform)(const std::uint8_t*, std::size_t, std::uint8_t*) noexcept, Flow flow>
host::String SameLength(host::String in) noexcept {
  return StringMethod(
      in,
      [](frame::ByteView text, std::uint8_t* out) {
        // Transform is a template argument, so the lambda uses it without a capture. It returns
        // nothing, so no byte of the input can be rejected here.
        Transform(text.data, text.size, out);
        return std::optional<std::size_t>(text.size);
      },
      flow);
}

}  // namespace

std::int32_t HOST_ENTRY GelvoMatching(host::String inSeqNums, host::String inEnzymeSeqNums,
                                      std::int32_t inTestPos, std::int32_t inEnzymeKeyPos) noexcept {
  const frame::ByteView sequence = frame::ReadHostString(inSeqNums);
  const frame::ByteView site = frame::ReadHostString(inEnzymeSeqNums);
  return seq::MatchSite(sequence.data, sequence.size, site.data, site.size, inTestPos, inEnzymeKeyPos);
}

std::int32_t HOST_ENTRY Gelvo_CharToNumber(std::int32_t inSeqChar) noexcept {
  return seq::LetterToCode(inSeqChar);
}

std::int32_t HOST_ENTRY Gelvo_NumberToChar(std::int32_t inNumber) noexcept {
  // The range test comes before the lookup and keeps the index within 1 to 15; 0, 16 and -1 all
  // give entry 0.
  return inNumber >= 1 && inNumber <= 15 ? seq::kCodeToLetter[inNumber] : seq::kCodeToLetter[0];
}

host::String HOST_ENTRY Gelvo_SeqNumsToStr(host::String inSeqNums) noexcept {
  return StringMethod(inSeqNums, [](frame::ByteView codes, std::uint8_t* out) {
    // A false from the kernel becomes nullopt, so whatever it wrote to out is not reported as a
    // length; on success there is one letter per code.
    return seq::SeqNumsToChars(codes.data, codes.size, out) ? std::optional<std::size_t>(codes.size)
                                                            : std::nullopt;
  });
}

host::String HOST_ENTRY Gelvo_SeqStrToNums(host::String inSeqStr) noexcept {
  return StringMethod(inSeqStr, [](frame::ByteView text, std::uint8_t* out) {
    // The kernel takes a signed 32-bit count, hence the cast; the length reported back is the
    // uncast size.
    return seq::SeqCharsToNums(text.data, static_cast<std::int32_t>(text.size), out)
               ? std::optional<std::size_t>(text.size)
               : std::nullopt;
  });
}

std::int32_t HOST_ENTRY Gelvo_toComplementChar(std::int32_t inSeqNum) noexcept {
  // The cast keeps the bit pattern, so -1 arrives with all four base bits set.
  return seq::ComplementCode(static_cast<std::uint32_t>(inSeqNum));
}

host::String HOST_ENTRY Gelvo_toComplement(host::String inSeqNums) noexcept {
  return SameLength<seq::ComplementCodes, Flow::kForward>(inSeqNums);
}

host::String HOST_ENTRY Gelvo_toReverse(host::String inSeqNums) noexcept {
  // The first output byte comes from the last input byte, so the flow is backward: codes 1, 2, 4
  // become 4, 2, 1.
  return SameLength<seq::ReverseBytes, Flow::kBackward>(inSeqNums);
}

host::String HOST_ENTRY Gelvo_toRevComplement(host::String inSeqNums) noexcept {
  // Backward for the same reason as the plain reverse: codes 1, 2, 4 (A, C, G) become 2, 4, 8 (C,
  // G, T), where the complement alone gives 8, 4, 2.
  return SameLength<seq::ReverseComplementCodes, Flow::kBackward>(inSeqNums);
}

}  // namespace gelvo
