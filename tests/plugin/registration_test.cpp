// What the sequence plug-in tells the host when it loads, and how its frame
// treats the host's callbacks and strings.
#include <set>

#include "tests/common/plugin_fixture.h"

namespace {

const char* const kDeclarations[] = {
    "DNASequenceFilter(inText As String) As String",
    "VyrSequenceFilter(inText As String) As String",
    "DNAGetSequenceInfo(inText As String, ByRef outA As Integer, ByRef outC As Integer, ByRef outG As "
    "Integer, ByRef outT As Integer, ByRef outOther As Integer)",
    "GelvoMatching(inSeqNums As String, inEnzymeSeqNums As String, inTestPos As Integer, inEnzymeKeyPos As "
    "Integer) As Integer",
    "Gelvo_CharToNumber(inSeqChar As Integer) As Integer",
    "Gelvo_NumberToChar(inNumber As Integer) As Integer",
    "Gelvo_SeqNumsToStr(inSeqNums As String) As String",
    "Gelvo_SeqStrToNums(inSeqStr As String) As String",
    "Gelvo_toComplementChar(inSeqNum As Integer) As Integer",
    "Gelvo_toComplement(inSeqNums As String) As String",
    "Gelvo_toReverse(inSeqNums As String) As String",
    "Gelvo_toRevComplement(inSeqNums As String) As String",
    "Gelvo3_SeqStrToNumber3s(inSeqStr As String) As String",
    "Gelvo3_SeqNumsToNumber3s(inSeqNums As String) As String",
    "Gelvo3_SeqNumsToAmi(inSeqNums As String, inOffset As Integer) As String",
    "Gelvo3_SeqNumsToAmiORF(inSeqNums As String, inOffset As Integer) As String",
    "Gelvo3_SeqStrToAmi(inSeqStr As String, inOffset As Integer) As String",
    "Gelvo3_SeqStrToAmiORF(inSeqStr As String, inOffset As Integer) As String",
    "Gelvo3_SeqNumToNum3Separated(in1st As Integer, in2nd As Integer, in3rd As Integer) As String",
};

using Registration = PluginTest;

TEST_F(Registration, DeclaresVersionFiveThenRegistersNineteenMethodsInOrder) {
  Load();
  const auto& events = host_.events();
  ASSERT_EQ(events.size(), 20u);
  EXPECT_EQ(events[0], "RegisterPluginVersion(5)");
  EXPECT_EQ(host_.VersionCalls(), 1);
  EXPECT_EQ(host_.extensions().size(), 0u);

  const auto& methods = host_.methods();
  ASSERT_EQ(methods.size(), std::size(kDeclarations));
  std::set<const void*> records;
  std::set<const void*> functions;
  for (std::size_t i = 0; i < methods.size(); ++i) {
    SCOPED_TRACE(kDeclarations[i]);
    EXPECT_EQ(methods[i].declarationText, kDeclarations[i]);
    EXPECT_TRUE(methods[i].declaration.has_value());
    EXPECT_NE(methods[i].copy.function, nullptr);
    EXPECT_EQ(methods[i].copy.setter, nullptr);
    records.insert(methods[i].record);
    functions.insert(methods[i].copy.function);
  }
  EXPECT_EQ(records.size(), methods.size()) << "each method has its own record";
  EXPECT_EQ(functions.size(), methods.size());
}

using Frame = LoadedPluginTest;

TEST_F(Frame, ReadsTextFromTheSecondBufferByteByTheLengthWord) {
  // A record made by hand: a header byte before the text, more text after
  // the length, and no terminator.
  const char buffer[] = {'#', 'G', 'A', 'T', 'T', 'A', 'C', 'A'};
  host::StringRecord record{7, buffer, 7, 3};
  EXPECT_EQ(CallText("DNASequenceFilter", {emu::Arg::Str(&record)}), "GAT");

  host::StringRecord negative{0, buffer, 0, -5};
  EXPECT_EQ(CallText("DNASequenceFilter", {emu::Arg::Str(&negative)}), "");
  host::StringRecord noBuffer{0, nullptr, 0, 4};
  EXPECT_EQ(CallText("VyrSequenceFilter", {emu::Arg::Str(&noBuffer)}), "");
}

// Every string method with arguments that would give a non-empty result.
std::vector<std::pair<const char*, std::vector<emu::Arg>>> StringCalls(host::String text, host::String codes) {
  const auto S = emu::Arg::Str;
  const auto I = emu::Arg::Int;
  return {
      {"DNASequenceFilter", {S(text)}},        {"VyrSequenceFilter", {S(text)}},
      {"Gelvo_SeqNumsToStr", {S(codes)}},      {"Gelvo_SeqStrToNums", {S(text)}},
      {"Gelvo_toComplement", {S(codes)}},      {"Gelvo_toReverse", {S(codes)}},
      {"Gelvo_toRevComplement", {S(codes)}},   {"Gelvo3_SeqStrToNumber3s", {S(text)}},
      {"Gelvo3_SeqNumsToNumber3s", {S(codes)}}, {"Gelvo3_SeqNumsToAmi", {S(codes), I(0)}},
      {"Gelvo3_SeqNumsToAmiORF", {S(codes), I(0)}}, {"Gelvo3_SeqStrToAmi", {S(text), I(0)}},
      {"Gelvo3_SeqStrToAmiORF", {S(text), I(0)}}, {"Gelvo3_SeqNumToNum3Separated", {I(1), I(2), I(4)}},
  };
}

TEST_F(Registration, WithoutBuildStringEveryStringMethodReturnsNullAndAsksAgain) {
  host_.Remove("REALBuildString");
  Load();
  const auto calls = StringCalls(host_.MakeString("ATGAAATAG"), host_.MakeString(FromHex("01 08 04 01")));
  ASSERT_EQ(calls.size(), 14u);
  for (const auto& [name, args] : calls) {
    SCOPED_TRACE(name);
    const int before = host_.Lookups("REALBuildString");
    const emu::CallResult r = Call(name, args);
    EXPECT_EQ(r.kind, emu::CallResult::Kind::kString);
    EXPECT_EQ(r.string, nullptr);
    EXPECT_EQ(host_.Lookups("REALBuildString"), before + 1);
  }
  EXPECT_TRUE(host_.buildStringCalls().empty());
}

TEST_F(Frame, EmptyInputAndNullHandleGiveEmptyStringsThroughTheNormalPath) {
  const char* const methods[] = {"DNASequenceFilter",  "VyrSequenceFilter",       "Gelvo_SeqNumsToStr",
                                 "Gelvo_SeqStrToNums", "Gelvo_toComplement",      "Gelvo_toReverse",
                                 "Gelvo_toRevComplement", "Gelvo3_SeqStrToNumber3s", "Gelvo3_SeqNumsToNumber3s"};
  for (const char* name : methods) {
    for (bool null : {false, true}) {
      SCOPED_TRACE(std::string(name) + (null ? " null" : " empty"));
      EXPECT_EQ(CallText(name, {null ? Null() : Str("")}), "");
      ASSERT_FALSE(host_.buildStringCalls().empty());
      EXPECT_FALSE(host_.buildStringCalls().back().nullBytes);
      EXPECT_EQ(host_.buildStringCalls().back().length, 0);
    }
  }
  for (const char* name : {"Gelvo3_SeqNumsToAmi", "Gelvo3_SeqNumsToAmiORF", "Gelvo3_SeqStrToAmi",
                           "Gelvo3_SeqStrToAmiORF"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(CallText(name, {Null(), Int(0)}), "");
    EXPECT_EQ(CallText(name, {Str(""), Int(0)}), "");
    EXPECT_FALSE(host_.buildStringCalls().back().nullBytes);
  }
}

}  // namespace
