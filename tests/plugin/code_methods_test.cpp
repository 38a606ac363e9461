// Base codes, complement, reverse and site matching, from the host's call to
// the result.
#include <climits>

#include "sequence/core/site_match.h"
#include "tests/common/plugin_fixture.h"
#include "tests/common/sequence_examples.h"

namespace {

using CodeMethods = LoadedPluginTest;

// Each row holds an input and what the three single-character methods give for it, in the order of
// the fields.
TEST_F(CodeMethods, SingleCharacterConversions) {
  struct Case {
    std::int32_t in, charToNumber, numberToChar, complement;
  };
  // The complement looks only at the low four bits and mirrors them, so A (1) pairs with T (8) and
  // C (2) with G (4): '-' is 45, low bits 1101, which gives 1011, or 11. The letter conversion
  // does not cut its input down: 321 is 'A' plus 256 and still gives 0.
  const Case cases[] = {
      {'-', 15, '?', 11}, {'n', 15, '?', 7},  {'X', 15, '?', 1},  {'u', 8, '?', 10}, {'E', 0, '?', 10},
      {'[', 0, '?', 13},  {96, 0, '?', 0},    {123, 0, '?', 13},  {-1, 0, '?', 15},  {0, 0, '?', 0},
      {1, 0, 'A', 8},     {15, 0, 'N', 15},   {16, 0, '?', 0},    {17, 0, '?', 8},   {6, 0, 'S', 6},
      {321, 0, '?', 8},   {'A', 1, '?', 8},   {'a', 1, '?', 8},   {INT_MIN, 0, '?', 0}, {INT_MAX, 0, '?', 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(CallInt("Gelvo_CharToNumber", {Int(c.in)}), c.charToNumber);
    EXPECT_EQ(CallInt("Gelvo_NumberToChar", {Int(c.in)}), c.numberToChar);
    EXPECT_EQ(CallInt("Gelvo_toComplementChar", {Int(c.in)}), c.complement);
  }
  // A rejected character comes back as "?", a letter as its upper case.
  for (std::int32_t ch = -1; ch < 300; ++ch) {
    // Code 0 stands for a rejected character and itself converts to "?", so the round trip needs
    // no special case.
    const std::int32_t letter = CallInt("Gelvo_NumberToChar", {Int(CallInt("Gelvo_CharToNumber", {Int(ch)}))});
    const bool valid = CallInt("Gelvo_CharToNumber", {Int(ch)}) != 0;
    EXPECT_TRUE(valid ? (letter >= 'A' && letter <= 'Z') : letter == '?') << ch;
  }
}

TEST_F(CodeMethods, LettersToCodesAndBack) {
  // The way back loses detail: the gap and x both become 15 and return as N, and u returns as T.
  EXPECT_EQ(CallText("Gelvo_SeqStrToNums", {Str("ac-GTux")}), FromHex("01 02 0F 04 08 08 0F"));
  EXPECT_EQ(CallText("Gelvo_SeqNumsToStr", {Str(FromHex("01 02 0F 04 08 08 0F"))}), "ACNGTTN");
  // Every valid code once, 1 to 15. A code is a set of bases, so 3 is A or C, written M.
  EXPECT_EQ(CallText("Gelvo_SeqNumsToStr", {Str(FromHex("01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"))}),
            "ACMGRSVTWYHKDBN");
  // One bad byte anywhere empties the whole result, even after good ones
  // were written.
  for (const char* bad : {"ACEGT", "E", "ACGT ", "ACGT1"})
    EXPECT_EQ(CallText("Gelvo_SeqStrToNums", {Str(bad)}), "") << bad;
  // Both 0 and values from 16 up are rejected, at the start, middle or end.
  for (const char* bad : {"01 02 00", "00 01", "01 10", "01 02 04 FF"})
    EXPECT_EQ(CallText("Gelvo_SeqNumsToStr", {Str(FromHex(bad))}), "") << bad;
}

using examples::BytesOf;

// Each method gives what its core transform gives, on the core's examples.
TEST_F(CodeMethods, ComplementAndReverse) {
  for (const examples::TransformExample& c : examples::TransformExamples()) {
    SCOPED_TRACE(c.method);
    // The core writes into this buffer, which must already have the input's size.
    std::string want(c.in.size(), '\0');
    c.f(BytesOf(c.in), c.in.size(), BytesOf(want));
    EXPECT_EQ(CallText(c.method, {Str(c.in)}), want);
  }
}

TEST_F(CodeMethods, SiteMatching) {
  for (const examples::MatchExample& c : examples::MatchExamples()) {
    SCOPED_TRACE(testing::Message() << "t=" << c.t << " k=" << c.k << " site size " << c.site.size());
    EXPECT_EQ(CallInt("GelvoMatching", {Str(c.sequence), Str(c.site), Int(c.t), Int(c.k)}),
              seq::MatchSite(BytesOf(c.sequence), c.sequence.size(), BytesOf(c.site), c.site.size(), c.t, c.k));
  }
  // A null site gives 0 for every first integer tried, even the extremes of the range.
  const std::string acgta = FromHex("01 02 04 08 01");
  for (std::int32_t t : {INT_MIN, -1, 0, 1, 5, INT_MAX})
    EXPECT_EQ(CallInt("GelvoMatching", {Str(acgta), Null(), Int(t), Int(1)}), 0) << t;
  // With the sequence null instead, a site of one base finds no match.
  EXPECT_EQ(CallInt("GelvoMatching", {Null(), Str(FromHex("01")), Int(1), Int(1)}), -1);
}

}  // namespace
