// The sequence plug-in's 19 global methods, in three families, and its
// registration routine. The order of the records is the order the host
// receives them in.
#include <cstddef>

#include "frame/callbacks.h"
#include "frame/entry.h"
#include "sequence/methods.h"

namespace gelvo {
namespace {

const host::MethodDefinition kGroupOneMethods[] = {
    FRAME_METHOD(DNASequenceFilter, "DNASequenceFilter(inText As String) As String"),
    FRAME_METHOD(VyrSequenceFilter, "VyrSequenceFilter(inText As String) As String"),
    FRAME_METHOD(DNAGetSequenceInfo,
                 "DNAGetSequenceInfo(inText As String, ByRef outA As Integer, ByRef outC As Integer, "
                 "ByRef outG As Integer, ByRef outT As Integer, ByRef outOther As Integer)"),
    FRAME_METHOD(GelvoMatching,
                 "GelvoMatching(inSeqNums As String, inEnzymeSeqNums As String, inTestPos As Integer, "
                 "inEnzymeKeyPos As Integer) As Integer"),
};

const host::MethodDefinition kGelvoMethods[] = {
    FRAME_METHOD(Gelvo_CharToNumber, "Gelvo_CharToNumber(inSeqChar As Integer) As Integer"),
    FRAME_METHOD(Gelvo_NumberToChar, "Gelvo_NumberToChar(inNumber As Integer) As Integer"),
    FRAME_METHOD(Gelvo_SeqNumsToStr, "Gelvo_SeqNumsToStr(inSeqNums As String) As String"),
    FRAME_METHOD(Gelvo_SeqStrToNums, "Gelvo_SeqStrToNums(inSeqStr As String) As String"),
    FRAME_METHOD(Gelvo_toComplementChar, "Gelvo_toComplementChar(inSeqNum As Integer) As Integer"),
    FRAME_METHOD(Gelvo_toComplement, "Gelvo_toComplement(inSeqNums As String) As String"),
    FRAME_METHOD(Gelvo_toReverse, "Gelvo_toReverse(inSeqNums As String) As String"),
    FRAME_METHOD(Gelvo_toRevComplement, "Gelvo_toRevComplement(inSeqNums As String) As String"),
};

const host::MethodDefinition kGelvo3Methods[] = {
    FRAME_METHOD(Gelvo3_SeqStrToNumber3s, "Gelvo3_SeqStrToNumber3s(inSeqStr As String) As String"),
    FRAME_METHOD(Gelvo3_SeqNumsToNumber3s, "Gelvo3_SeqNumsToNumber3s(inSeqNums As String) As String"),
    FRAME_METHOD(Gelvo3_SeqNumsToAmi,
                 "Gelvo3_SeqNumsToAmi(inSeqNums As String, inOffset As Integer) As String"),
    FRAME_METHOD(Gelvo3_SeqNumsToAmiORF,
                 "Gelvo3_SeqNumsToAmiORF(inSeqNums As String, inOffset As Integer) As String"),
    FRAME_METHOD(Gelvo3_SeqStrToAmi, "Gelvo3_SeqStrToAmi(inSeqStr As String, inOffset As Integer) As String"),
    FRAME_METHOD(Gelvo3_SeqStrToAmiORF,
                 "Gelvo3_SeqStrToAmiORF(inSeqStr As String, inOffset As Integer) As String"),
    FRAME_METHOD(Gelvo3_SeqNumToNum3Separated,
                 "Gelvo3_SeqNumToNum3Separated(in1st As Integer, in2nd As Integer, in3rd As Integer) As String"),
};

static_assert(std::size(kGroupOneMethods) + std::size(kGelvoMethods) + std::size(kGelvo3Methods) == 19);

template <std::size_t N>
void RegisterAll(const host::MethodDefinition (&methods)[N]) noexcept {
  for (const host::MethodDefinition& method : methods) frame::RegisterMethod(method);
}

void RegisterGelvoMethods() noexcept { RegisterAll(kGelvoMethods); }
void RegisterGelvo3Methods() noexcept { RegisterAll(kGelvo3Methods); }

}  // namespace
}  // namespace gelvo

void frame::RegisterPlugin() noexcept {
  gelvo::RegisterAll(gelvo::kGroupOneMethods);
  gelvo::RegisterGelvoMethods();
  gelvo::RegisterGelvo3Methods();
}
