// The host-callable methods of the sequence plug-in, named as registered.
// Each takes and returns host values in the order of its declaration and
// never lets an exception out.
#pragma once

#include <cstdint>

#include "frame/host_abi.h"

namespace gelvo {

// Text filters and base counts.
host::String HOST_ENTRY DNASequenceFilter(host::String inText) noexcept;
host::String HOST_ENTRY VyrSequenceFilter(host::String inText) noexcept;
void HOST_ENTRY DNAGetSequenceInfo(host::String inText, std::int32_t* outA, std::int32_t* outC,
                                   std::int32_t* outG, std::int32_t* outT,
                                   std::int32_t* outOther) noexcept;

// Site matching: 0 for a match, -1 otherwise.
std::int32_t HOST_ENTRY GelvoMatching(host::String inSeqNums, host::String inEnzymeSeqNums,
                                      std::int32_t inTestPos, std::int32_t inEnzymeKeyPos) noexcept;

// Base codes, complement and reverse.
std::int32_t HOST_ENTRY Gelvo_CharToNumber(std::int32_t inSeqChar) noexcept;
std::int32_t HOST_ENTRY Gelvo_NumberToChar(std::int32_t inNumber) noexcept;
host::String HOST_ENTRY Gelvo_SeqNumsToStr(host::String inSeqNums) noexcept;
host::String HOST_ENTRY Gelvo_SeqStrToNums(host::String inSeqStr) noexcept;
std::int32_t HOST_ENTRY Gelvo_toComplementChar(std::int32_t inSeqNum) noexcept;
host::String HOST_ENTRY Gelvo_toComplement(host::String inSeqNums) noexcept;
host::String HOST_ENTRY Gelvo_toReverse(host::String inSeqNums) noexcept;
host::String HOST_ENTRY Gelvo_toRevComplement(host::String inSeqNums) noexcept;

// Codon numbers and translation.
host::String HOST_ENTRY Gelvo3_SeqStrToNumber3s(host::String inSeqStr) noexcept;
host::String HOST_ENTRY Gelvo3_SeqNumsToNumber3s(host::String inSeqNums) noexcept;
host::String HOST_ENTRY Gelvo3_SeqNumsToAmi(host::String inSeqNums, std::int32_t inOffset) noexcept;
host::String HOST_ENTRY Gelvo3_SeqNumsToAmiORF(host::String inSeqNums, std::int32_t inOffset) noexcept;
host::String HOST_ENTRY Gelvo3_SeqStrToAmi(host::String inSeqStr, std::int32_t inOffset) noexcept;
host::String HOST_ENTRY Gelvo3_SeqStrToAmiORF(host::String inSeqStr, std::int32_t inOffset) noexcept;
host::String HOST_ENTRY Gelvo3_SeqNumToNum3Separated(std::int32_t in1st, std::int32_t in2nd,
                                                     std::int32_t in3rd) noexcept;

}  // namespace gelvo
