// The sequence plug-in's methods, one row each, in the order the host
// receives them: the function, its family, what its String parameters hold,
// what it gives, how many scratch blocks a call takes, and its declaration.
// The host's records are laid out from these rows at compile time
// (method_table.cpp); tests, fuzzers, benchmarks and the runner read the same
// rows through kMethods, which carries everything but the function, so they
// need not link the methods to know them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace gelvo {

// The registration families: group 1 is registered by the routine itself,
// then the Gelvo_ and the Gelvo3_ families by their own registration.
enum class Family : std::uint8_t { kGroupOne, kGelvo, kGelvo3 };

// What a method's String parameters hold; kIntegers when it has none.
enum class Reads : std::uint8_t { kText, kCodes, kIntegers };

// What a method gives: a String of text, base codes, codon numbers,
// amino-acid names or its input's own bytes reordered (text or codes, as
// given), an Integer, or nothing beyond its ByRef Integers.
enum class Gives : std::uint8_t { kText, kCodes, kCodonNumbers, kAminoNames, kInputBytes, kInteger, kNothing };

// ROW(function, family, reads, gives, scratch blocks, declaration). A list
// macro rather than a constexpr array: a function's address as the host's
// `const void*` is no constant expression, so the host's records (constant
// data the linker lays out) and the rows below are two expansions of this
// one list.
#define GELVO_METHOD_ROWS(ROW)                                                                                     \
  ROW(DNASequenceFilter, kGroupOne, kText, kText, 1, "DNASequenceFilter(inText As String) As String")              \
  ROW(VyrSequenceFilter, kGroupOne, kText, kText, 1, "VyrSequenceFilter(inText As String) As String")              \
  ROW(DNAGetSequenceInfo, kGroupOne, kText, kNothing, 0,                                                           \
      "DNAGetSequenceInfo(inText As String, ByRef outA As Integer, ByRef outC As Integer, "                        \
      "ByRef outG As Integer, ByRef outT As Integer, ByRef outOther As Integer)")                                  \
  ROW(GelvoMatching, kGroupOne, kCodes, kInteger, 0,                                                               \
      "GelvoMatching(inSeqNums As String, inEnzymeSeqNums As String, inTestPos As Integer, "                       \
      "inEnzymeKeyPos As Integer) As Integer")                                                                     \
  ROW(Gelvo_CharToNumber, kGelvo, kIntegers, kInteger, 0, "Gelvo_CharToNumber(inSeqChar As Integer) As Integer")   \
  ROW(Gelvo_NumberToChar, kGelvo, kIntegers, kInteger, 0, "Gelvo_NumberToChar(inNumber As Integer) As Integer")    \
  ROW(Gelvo_SeqNumsToStr, kGelvo, kCodes, kText, 1, "Gelvo_SeqNumsToStr(inSeqNums As String) As String")           \
  ROW(Gelvo_SeqStrToNums, kGelvo, kText, kCodes, 1, "Gelvo_SeqStrToNums(inSeqStr As String) As String")            \
  ROW(Gelvo_toComplementChar, kGelvo, kIntegers, kInteger, 0,                                                      \
      "Gelvo_toComplementChar(inSeqNum As Integer) As Integer")                                                    \
  ROW(Gelvo_toComplement, kGelvo, kCodes, kCodes, 1, "Gelvo_toComplement(inSeqNums As String) As String")          \
  ROW(Gelvo_toReverse, kGelvo, kCodes, kInputBytes, 1, "Gelvo_toReverse(inSeqNums As String) As String")           \
  ROW(Gelvo_toRevComplement, kGelvo, kCodes, kCodes, 1, "Gelvo_toRevComplement(inSeqNums As String) As String")    \
  ROW(Gelvo3_SeqStrToNumber3s, kGelvo3, kText, kCodonNumbers, 1,                                                   \
      "Gelvo3_SeqStrToNumber3s(inSeqStr As String) As String")                                                     \
  ROW(Gelvo3_SeqNumsToNumber3s, kGelvo3, kCodes, kCodonNumbers, 1,                                                 \
      "Gelvo3_SeqNumsToNumber3s(inSeqNums As String) As String")                                                   \
  ROW(Gelvo3_SeqNumsToAmi, kGelvo3, kCodes, kAminoNames, 1,                                                        \
      "Gelvo3_SeqNumsToAmi(inSeqNums As String, inOffset As Integer) As String")                                   \
  ROW(Gelvo3_SeqNumsToAmiORF, kGelvo3, kCodes, kAminoNames, 1,                                                     \
      "Gelvo3_SeqNumsToAmiORF(inSeqNums As String, inOffset As Integer) As String")                                \
  ROW(Gelvo3_SeqStrToAmi, kGelvo3, kText, kAminoNames, 1,                                                          \
      "Gelvo3_SeqStrToAmi(inSeqStr As String, inOffset As Integer) As String")                                     \
  ROW(Gelvo3_SeqStrToAmiORF, kGelvo3, kText, kAminoNames, 1,                                                       \
      "Gelvo3_SeqStrToAmiORF(inSeqStr As String, inOffset As Integer) As String")                                  \
  ROW(Gelvo3_SeqNumToNum3Separated, kGelvo3, kIntegers, kCodonNumbers, 1,                                          \
      "Gelvo3_SeqNumToNum3Separated(in1st As Integer, in2nd As Integer, in3rd As Integer) As String")

// A row without its function.
struct MethodInfo {
  std::string_view name;
  const char* declaration;
  Family family;
  Reads reads;
  Gives gives;
  std::uint8_t scratchBlocks;

  // True when the result is a host string.
  constexpr bool GivesString() const noexcept { return gives != Gives::kInteger && gives != Gives::kNothing; }
};

#define GELVO_METHOD_INFO(function, family, reads, gives, blocks, declaration) \
  MethodInfo{#function, declaration, Family::family, Reads::reads, Gives::gives, blocks},
inline constexpr MethodInfo kMethods[] = {GELVO_METHOD_ROWS(GELVO_METHOD_INFO)};
#undef GELVO_METHOD_INFO

inline constexpr std::size_t kMethodCount = std::size(kMethods);

// The row of the method registered as `name`, or null.
constexpr const MethodInfo* FindMethod(std::string_view name) noexcept {
  for (const MethodInfo& m : kMethods)
    if (m.name == name) return &m;
  return nullptr;
}

// The number of rows for which pred(row) holds.
template <class Pred>
constexpr std::size_t CountMethods(Pred pred) noexcept {
  std::size_t n = 0;
  for (const MethodInfo& m : kMethods) n += pred(m) ? 1u : 0u;
  return n;
}

// Each declaration names its own function, with a parameter list after it,
// and the families follow each other in order.
static_assert(
    [] {
      for (const MethodInfo& m : kMethods) {
        const std::string_view d = m.declaration;
        if (d.substr(0, m.name.size()) != m.name || d.substr(m.name.size(), 1) != "(") return false;
      }
      for (std::size_t i = 1; i < kMethodCount; ++i)
        if (kMethods[i].family < kMethods[i - 1].family) return false;
      return true;
    }(),
    "a row whose declaration names another method, or a family out of order");

}  // namespace gelvo
