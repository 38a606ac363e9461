// Codon numbers and translation, from the host's call to the result.
#include <algorithm>
#include <climits>

#include "sequence/core/codon_numbers.h"
#include "sequence/core/letter_codons.h"
#include "tests/common/plugin_fixture.h"
#include "tests/common/sequence_examples.h"

namespace {

using CodonMethods = LoadedPluginTest;

using examples::BytesOf;

// The method gives the core's codon numbers, wrapping, on the core's examples.
TEST_F(CodonMethods, CodonNumbersOfBaseCodes) {
  for (const examples::CodonNumbersExample& c : examples::CodonNumbersExamples()) {
    std::string want(c.in.size(), '\0');
    seq::SeqNumsToNum3s(BytesOf(c.in), static_cast<std::int32_t>(c.in.size()), BytesOf(want), true);
    EXPECT_EQ(CallText("Gelvo3_SeqNumsToNumber3s", {Str(c.in)}), want);
  }
  EXPECT_EQ(CallText("Gelvo3_SeqNumsToNumber3s", {Null()}), "");
}

TEST_F(CodonMethods, CodonNumbersOfText) {
  for (const char* text : {"ACGT", "acgt", "AcGu"})
    EXPECT_EQ(CallText("Gelvo3_SeqStrToNumber3s", {Str(text)}), FromHex("24 39 0E 13")) << text;
  for (const char* text : {"AC-T", "ACNT"})
    EXPECT_EQ(CallText("Gelvo3_SeqStrToNumber3s", {Str(text)}), FromHex("81 82 8F 13")) << text;
  for (const char* text : {"ACGTE", "AC1T", "AC T", ""})
    EXPECT_EQ(CallText("Gelvo3_SeqStrToNumber3s", {Str(text)}), "") << text;
}

TEST_F(CodonMethods, SeparatedCodonNumbersOfOneTriplet) {
  for (const examples::SeparatedExample& c : examples::SeparatedExamples()) {
    std::string want(64, '\0');
    want.resize(seq::SeqNumToNum3Separated(c.first, c.second, c.third, BytesOf(want)));
    EXPECT_EQ(CallText("Gelvo3_SeqNumToNum3Separated", {Int(c.first), Int(c.second), Int(c.third)}), want)
        << c.first << " " << c.second << " " << c.third;
  }

  const auto all = CallText("Gelvo3_SeqNumToNum3Separated", {Int(15), Int(15), Int(15)});
  ASSERT_TRUE(all.has_value());
  ASSERT_EQ(all->size(), 64u);
  EXPECT_EQ(all->substr(0, 16), FromHex("3F 2F 1F 0F 3B 2B 1B 0B 37 27 17 07 33 23 13 03"));
  EXPECT_EQ(all->substr(56), FromHex("34 24 14 04 30 20 10 00"));
  std::string sorted = *all;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 64; ++i) EXPECT_EQ(static_cast<unsigned char>(sorted[static_cast<std::size_t>(i)]), i);
  // The triplet (A, C, G) numbers as ACG does at position 0 of a sequence.
  EXPECT_EQ(CallText("Gelvo3_SeqNumToNum3Separated", {Int(1), Int(2), Int(4)})->front(),
            CallText("Gelvo3_SeqNumsToNumber3s", {Str(FromHex("01 02 04"))})->front());
}

// The four translation methods on the same sequence, as letters and as codes.
struct Translations {
  std::optional<std::string> plainText, orfText, plainCodes, orfCodes;
};

class Translation : public LoadedPluginTest {
 protected:
  Translations Translate(const std::string& letters, std::int32_t offset) {
    Translations t;
    t.plainText = CallText("Gelvo3_SeqStrToAmi", {Str(letters), Int(offset)});
    t.orfText = CallText("Gelvo3_SeqStrToAmiORF", {Str(letters), Int(offset)});
    const auto codes = CallText("Gelvo_SeqStrToNums", {Str(letters)});
    if (codes && !codes->empty()) {
      t.plainCodes = CallText("Gelvo3_SeqNumsToAmi", {Str(*codes), Int(offset)});
      t.orfCodes = CallText("Gelvo3_SeqNumsToAmiORF", {Str(*codes), Int(offset)});
    }
    return t;
  }
};

// The four methods agree on the letters and on their codes: the reading
// frames and offsets of one sequence, and ambiguous codons at offset 0.
TEST_F(Translation, FramesOffsetsAndAmbiguousCodons) {
  struct Case {
    const char* text;
    std::int32_t offset;
    const char* plain;
    const char* orf;
  };
  const Case cases[] = {
      {"ATGAAATAG", 0, "MetLys***", "Met...***"}, {"ATGAAATAG", 1, "***Asn", "***..."},
      {"ATGAAATAG", 2, "GluIle", "......"},       {"ATGAAATAG", 3, "Lys***", "...***"},
      {"ATGAAATAG", 6, "***", "***"},             {"ATGAAATAG", 7, "", ""},
      {"ATGAAATAG", 9, "", ""},                   {"ATGAAATAG", 100, "", ""},
      {"ATGAAATAG", INT_MAX, "", ""},
      // Offsets before the start of the sequence give no codons.
      {"ATGAAATAG", -1, "", ""},                  {"ATGAAATAG", -3, "", ""},
      {"ATGAAATAG", INT_MIN, "", ""},
      {"CTN", 0, "Leu", "..."}, {"TAR", 0, "***", "***"}, {"TRA", 0, "***", "***"}, {"YTR", 0, "Leu", "..."},
      {"MGR", 0, "Arg", "..."}, {"ATH", 0, "Ile", "..."}, {"ATN", 0, "Xxx", "Xxx"}, {"YTN", 0, "Xxx", "..."},
      {"NNN", 0, "Xxx", "Xxx"}, {"CT-", 0, "Leu", "..."}, {"aug", 0, "Met", "Met"}, {"XXX", 0, "Xxx", "Xxx"},
      {"tgg", 0, "Trp", "..."}, {"TTT", 0, "Phe", "..."},
      // Every amino acid and the three stops.
      {"ATGGCTCGTAATGATTGTCAAGAAGGTCATATTCTTAAATTTCCTTCTACTTGGTATGTTTAA", 0,
       "MetAlaArgAsnAspCysGlnGluGlyHisIleLeuLysPheProSerThrTrpTyrVal***",
       "Met.........................................................***"},
      {"gcggtgTAGTGA", 0, "AlaVal******", "......******"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at offset " + std::to_string(c.offset));
    const Translations t = Translate(c.text, c.offset);
    EXPECT_EQ(t.plainText, c.plain);
    EXPECT_EQ(t.orfText, c.orf);
    EXPECT_EQ(t.plainCodes, c.plain);
    EXPECT_EQ(t.orfCodes, c.orf);
  }
}

TEST_F(Translation, BaseCodesCountByTheirLowFourBits) {
  struct Case {
    const char* codes;
    const char* plain;
  };
  const Case cases[] = {
      {"11 08 04", "Met"}, {"00 08 04", "Xxx"}, {"10 08 04", "Xxx"}, {"01 08 04 00 00 00 08 01 04", "MetXxx***"},
      {"F1 F8 F4", "Met"},
  };
  for (const Case& c : cases) EXPECT_EQ(CallText("Gelvo3_SeqNumsToAmi", {Str(FromHex(c.codes)), Int(0)}), c.plain) << c.codes;
}

TEST_F(Translation, RejectedLetterAnywhereEmptiesTheLetterMethods) {
  for (const char* text : {"ATGAAAE", "EATGAAA", "ATG AAA"}) {
    SCOPED_TRACE(text);
    for (std::int32_t offset : {0, 3})
      for (const char* method : {"Gelvo3_SeqStrToAmi", "Gelvo3_SeqStrToAmiORF"})
        EXPECT_EQ(CallText(method, {Str(text), Int(offset)}), "") << method;
  }
}

TEST_F(Translation, TrailingBasesAndLengths) {
  EXPECT_EQ(CallText("Gelvo3_SeqStrToAmi", {Str("ATGA"), Int(0)}), "Met");
  EXPECT_EQ(CallText("Gelvo3_SeqStrToAmi", {Str("CCATG"), Int(2)}), "Met");
  // An ORF call leaves nothing behind for the next plain call.
  EXPECT_EQ(CallText("Gelvo3_SeqStrToAmiORF", {Str("ATGAAATAG"), Int(0)}), "Met...***");
  EXPECT_EQ(CallText("Gelvo3_SeqStrToAmi", {Str("ATGAAATAG"), Int(0)}), "MetLys***");
  EXPECT_EQ(CallText("Gelvo3_SeqNumsToAmiORF", {Str(FromHex("01 01 01")), Int(0)}), "...");
  EXPECT_EQ(CallText("Gelvo3_SeqNumsToAmi", {Str(FromHex("01 01 01")), Int(0)}), "Lys");
}

// Long texts, whose letters are converted a piece at a time (by the letter
// check before an offset and after the last codon, and by the kernel sets
// that convert into a piece of codes first): with
// every length around one to three pieces, the letter methods give what the
// code methods give on the codes of the same letters, and a rejected letter
// in the first, a middle or the last piece empties them at every offset.
TEST_F(Translation, LongTextsGiveWhatTheirCodesGive) {
  constexpr std::size_t kPiece = seq::kLetterPiece;
  std::string base;
  for (std::size_t i = 0; base.size() < 3 * kPiece + 3; ++i) base += "ATGAAACGTTAGRYNacgu-TCCGGA"[i * 7 % 26];
  for (const std::size_t pieces : {std::size_t{1}, std::size_t{2}, std::size_t{3}})
    for (std::size_t n = pieces * kPiece - 2; n <= pieces * kPiece + 2; ++n) {
      SCOPED_TRACE(n);
      const std::string letters = base.substr(0, n);
      const auto codes = CallText("Gelvo_SeqStrToNums", {Str(letters)});
      ASSERT_TRUE(codes.has_value());
      EXPECT_EQ(CallText("Gelvo3_SeqStrToNumber3s", {Str(letters)}), CallText("Gelvo3_SeqNumsToNumber3s", {Str(*codes)}));
      for (const std::int32_t offset : {0, 1, 2, 5, static_cast<std::int32_t>(kPiece) + 1}) {
        const Translations t = Translate(letters, offset);
        EXPECT_EQ(t.plainText, t.plainCodes) << offset;
        EXPECT_EQ(t.orfText, t.orfCodes) << offset;
      }
    }
  const std::size_t n = 3 * kPiece + 1;
  for (const std::size_t at : {std::size_t{0}, kPiece - 1, kPiece, 2 * kPiece + 5, n - 1}) {
    SCOPED_TRACE(at);
    std::string letters = base.substr(0, n);
    letters[at] = 'E';
    EXPECT_EQ(CallText("Gelvo3_SeqStrToNumber3s", {Str(letters)}), "");
    for (const std::int32_t offset : {0, 2, static_cast<std::int32_t>(kPiece) + 1, static_cast<std::int32_t>(n)})
      for (const char* method : {"Gelvo3_SeqStrToAmi", "Gelvo3_SeqStrToAmiORF"})
        EXPECT_EQ(CallText(method, {Str(letters), Int(offset)}), "") << method << " at offset " << offset;
  }
}

}  // namespace
