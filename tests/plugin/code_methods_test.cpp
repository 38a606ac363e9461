// Base codes, complement, reverse and site matching, from the host's call to
// the result.
#include <climits>

#include "tests/common/plugin_fixture.h"

namespace {

using CodeMethods = LoadedPluginTest;

TEST_F(CodeMethods, SingleCharacterConversions) {
  struct Case {
    std::int32_t in, charToNumber, numberToChar, complement;
  };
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
    const std::int32_t letter = CallInt("Gelvo_NumberToChar", {Int(CallInt("Gelvo_CharToNumber", {Int(ch)}))});
    const bool valid = CallInt("Gelvo_CharToNumber", {Int(ch)}) != 0;
    EXPECT_TRUE(valid ? (letter >= 'A' && letter <= 'Z') : letter == '?') << ch;
  }
}

TEST_F(CodeMethods, LettersToCodesAndBack) {
  EXPECT_EQ(CallText("Gelvo_SeqStrToNums", {Str("ac-GTux")}), FromHex("01 02 0F 04 08 08 0F"));
  EXPECT_EQ(CallText("Gelvo_SeqNumsToStr", {Str(FromHex("01 02 0F 04 08 08 0F"))}), "ACNGTTN");
  EXPECT_EQ(CallText("Gelvo_SeqNumsToStr", {Str(FromHex("01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"))}),
            "ACMGRSVTWYHKDBN");
  // One bad byte anywhere empties the whole result, even after good ones
  // were written.
  for (const char* bad : {"ACEGT", "E", "ACGT ", "ACGT1"})
    EXPECT_EQ(CallText("Gelvo_SeqStrToNums", {Str(bad)}), "") << bad;
  for (const char* bad : {"01 02 00", "00 01", "01 10", "01 02 04 FF"})
    EXPECT_EQ(CallText("Gelvo_SeqNumsToStr", {Str(FromHex(bad))}), "") << bad;
}

TEST_F(CodeMethods, ComplementAndReverse) {
  struct Case {
    std::string in, complement, reverse, revComplement;
  };
  const Case cases[] = {
      {FromHex("01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"), FromHex("08 04 0C 02 0A 06 0E 01 09 05 0D 03 0B 07 0F"),
       FromHex("0F 0E 0D 0C 0B 0A 09 08 07 06 05 04 03 02 01"), FromHex("0F 07 0B 03 0D 05 09 01 0E 06 0A 02 0C 04 08")},
      {FromHex("04 01 08 02"), FromHex("02 08 01 04"), FromHex("02 08 01 04"), FromHex("04 01 08 02")},  // GATC
      {FromHex("00 10 41"), FromHex("00 00 08"), FromHex("41 10 00"), FromHex("08 00 00")},
      {"GATC", FromHex("0E 08 02 0C"), "CTAG", FromHex("0C 02 08 0E")},  // letters are bytes too
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CallText("Gelvo_toComplement", {Str(c.in)}), c.complement);
    EXPECT_EQ(CallText("Gelvo_toReverse", {Str(c.in)}), c.reverse);
    EXPECT_EQ(CallText("Gelvo_toRevComplement", {Str(c.in)}), c.revComplement);
  }
}

TEST_F(CodeMethods, SiteMatching) {
  const std::string acgta = FromHex("01 02 04 08 01");
  struct Case {
    std::string sequence, site;
    std::int32_t testPos, keyPos, result;
  };
  const Case cases[] = {
      {acgta, FromHex("02 04"), 2, 1, 0},
      {acgta, FromHex("02 04"), 3, 2, 0},
      {acgta, FromHex("02 04"), 3, 1, -1},
      {acgta, FromHex("02 04"), 2, 2, -1},
      {acgta, FromHex("05 0F"), 1, 1, 0},
      {acgta, FromHex("08 01 02"), 4, 1, -1},      // would run past the end
      {acgta, FromHex("01 02 04"), 2, 2, 0},
      {acgta, FromHex("01 02 04"), 4, 4, 0},       // key just after the site
      {FromHex("02 04 08"), FromHex("01 02 04"), 1, 2, -1},  // would start before
      {FromHex("05 02"), FromHex("01 02"), 1, 1, -1},
      {FromHex("01 02"), FromHex("05 02"), 1, 1, 0},
      {FromHex("0F 0F"), FromHex("01 01"), 1, 1, -1},
      {FromHex("01 01"), FromHex("0F 0F"), 1, 1, 0},
      {FromHex("00 02"), FromHex("04"), 1, 1, 0},
      {FromHex("41"), FromHex("0F"), 1, 1, -1},
      {acgta, "", 1, 1, 0},
      {"", "", 1, 1, 0},
      {"", FromHex("01"), 1, 1, -1},
      // Test positions that put the site outside the sequence, at both ends.
      {acgta, FromHex("01"), 0, 1, -1},
      {acgta, FromHex("01"), -1, 1, -1},
      {acgta, FromHex("01"), 6, 1, -1},
      {acgta, FromHex("01 02"), 0, 2, -1},
      {acgta, FromHex("01"), INT_MIN, 1, -1},
      {acgta, FromHex("01"), INT_MAX, 1, -1},
      {acgta, FromHex("01 02"), INT_MAX, 2, -1},
      {acgta, FromHex("01 02"), INT_MIN, 2, -1},
      {acgta, FromHex("01"), 1, INT_MIN, -1},
      {acgta, FromHex("01"), 1, INT_MAX, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t=" << c.testPos << " k=" << c.keyPos << " site size " << c.site.size());
    EXPECT_EQ(CallInt("GelvoMatching", {Str(c.sequence), Str(c.site), Int(c.testPos), Int(c.keyPos)}), c.result);
  }
  for (std::int32_t t : {INT_MIN, -1, 0, 1, 5, INT_MAX})
    EXPECT_EQ(CallInt("GelvoMatching", {Str(acgta), Null(), Int(t), Int(1)}), 0) << t;
  EXPECT_EQ(CallInt("GelvoMatching", {Null(), Str(FromHex("01")), Int(1), Int(1)}), -1);
}

}  // namespace
