#include "sequence/core/translate.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <random>
#include <string>

#include "bytes.h"
#include "sequence/core/alphabet.h"
#include "sequence/core/codon_tables.h"
#include "sequence/core/convert.h"
#include "tests/common/translation_oracle.h"

namespace {

using testing_bytes::Bytes;
using testing_bytes::CodesOf;
using testing_bytes::ToHex;
using testing_bytes::Of;

// The resolution as a name: a pointer into kAminoNames, or nullptr when the
// codon cannot be named.
const seq::AminoName* AmbiguousCodonToAmi(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, seq::CodonTable table) {
  const std::uint8_t name = seq::AmbiguousCodonName(b0, b1, b2, table);
  return name == seq::kUnnamed ? nullptr : &seq::kAminoNames[name];
}

// Translation into a buffer of exactly max(0, n - offset) bytes, so the
// sanitizer build catches a write past what the caller is promised to need.
std::string Translate(const Bytes& codes, std::int32_t offset, bool orf) {
  const std::int64_t room = std::max<std::int64_t>(0, static_cast<std::int64_t>(codes.size()) - offset);
  std::string out(static_cast<std::size_t>(room), '\0');
  const std::int32_t count =
      seq::NumsToAmi(codes.data(), static_cast<std::int32_t>(codes.size()), offset, orf ? seq::CodonTable::kOrf : seq::CodonTable::kStandard, out.data());
  EXPECT_GE(count, 0);
  EXPECT_LE(3 * static_cast<std::int64_t>(count), room);
  out.resize(3 * static_cast<std::size_t>(count));
  return out;
}

std::string Name(const seq::AminoName* name) {
  return name == nullptr ? "(none)" : std::string(name->c, 3);
}

TEST(NumsToAmi, ReadingFramesOfOneSequence) {
  struct Case {
    std::int32_t offset;
    std::string plain, orf;
  };
  const Bytes atgaaatag = CodesOf("ATGAAATAG");
  ASSERT_EQ(atgaaatag, Of({1, 8, 4, 1, 1, 1, 8, 1, 4}));
  const Case cases[] = {
      {0, "MetLys***", "Met...***"},
      {1, "***Asn", "***..."},
      {2, "GluIle", "......"},
      {3, "Lys***", "...***"},
      {6, "***", "***"},
      {7, "", ""},
      {9, "", ""},
      {100, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Translate(atgaaatag, c.offset, false), c.plain) << c.offset;
    EXPECT_EQ(Translate(atgaaatag, c.offset, true), c.orf) << c.offset;
  }
}

// Sequences that hold every amino acid and every stop codon, read from the
// other members of each family in the later rows.
TEST(NumsToAmi, EveryAminoAcid) {
  struct Case {
    const char* text;
    std::string plain, orf;
  };
  const std::string dots19 = std::string(57, '.');
  const Case cases[] = {
      {"ATGGCTCGTAATGATTGTCAAGAAGGTCATATTCTTAAATTTCCTTCTACTTGGTATGTTTAA",
       "MetAlaArgAsnAspCysGlnGluGlyHisIleLeuLysPheProSerThrTrpTyrVal***", "Met" + dots19 + "***"},
      {"GCCGTCGCAGTAGCGGTG", "AlaValAlaValAlaVal", ".................."},
      {"TTGCGAAGCTAGCTGAGGAGTTGA", "LeuArgSer***LeuArgSer***", ".........***.........***"},
      {"ATAATCGGGGGAGGCCCGACGTCG", "IleIleGlyGlyGlyProThrSer", "........................"},
      {"TTCTACCACAAGCAGGACGAGAACTGC", "PheTyrHisLysGlnAspGluAsnCys", "..........................."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Translate(CodesOf(c.text), 0, false), c.plain) << c.text;
    EXPECT_EQ(Translate(CodesOf(c.text), 0, true), c.orf) << c.text;
  }
}

TEST(NumsToAmi, AmbiguousCodons) {
  struct Case {
    Bytes codon;
    std::string plain, orf;
  };
  const Case cases[] = {
      {CodesOf("CTN"), "Leu", "..."}, {CodesOf("CT-"), "Leu", "..."}, {CodesOf("TAR"), "***", "***"},
      {CodesOf("TRA"), "***", "***"}, {CodesOf("YTR"), "Leu", "..."}, {CodesOf("MGR"), "Arg", "..."},
      {CodesOf("ATH"), "Ile", "..."}, {CodesOf("ATN"), "Xxx", "Xxx"}, {CodesOf("YTN"), "Xxx", "..."},
      {CodesOf("NNN"), "Xxx", "Xxx"}, {CodesOf("aug"), "Met", "Met"}, {CodesOf("TGR"), "Xxx", "Xxx"},
      {CodesOf("GGN"), "Gly", "..."}, {CodesOf("RAY"), "Xxx", "..."},
      {Of({0, 8, 4}), "Xxx", "Xxx"},  {Of({1, 8, 0}), "Xxx", "Xxx"},  {Of({17, 8, 4}), "Met", "Met"},
      {Of({16, 8, 4}), "Xxx", "Xxx"}, {Of({0xF1, 0x18, 0x84}), "Met", "Met"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Translate(c.codon, 0, false), c.plain) << ToHex(c.codon);
    EXPECT_EQ(Translate(c.codon, 0, true), c.orf) << ToHex(c.codon);
  }
}

TEST(NumsToAmi, OffsetsAndCountsAtTheLimits) {
  // Each of these reads and writes nothing, so null buffers must do.
  struct Case {
    std::int32_t n, offset;
  };
  const Case none[] = {{0, 0},        {-1, 0},       {INT_MIN, 0},       {INT_MIN, INT_MIN}, {5, -1},
                       {5, INT_MIN},  {5, 3},        {5, 4},             {5, 5},             {5, INT_MAX},
                       {2, 0},        {INT_MAX, INT_MAX}, {INT_MAX, INT_MAX - 1}, {-5, -10}};
  for (const Case& c : none)
    for (const seq::CodonTable table : {seq::CodonTable::kStandard, seq::CodonTable::kOrf})
      EXPECT_EQ(seq::NumsToAmi(nullptr, c.n, c.offset, table, nullptr), 0) << c.n << " " << c.offset;

  // Complete codons only, counted from the offset.
  const Bytes codes = CodesOf("ATGAAATAGC");
  for (std::int32_t n = 0; n <= 10; ++n)
    for (std::int32_t offset = -2; offset <= 12; ++offset) {
      const Bytes prefix(codes.begin(), codes.begin() + n);
      const std::size_t expected = offset < 0 || offset > n ? 0 : static_cast<std::size_t>((n - offset) / 3);
      EXPECT_EQ(Translate(prefix, offset, false).size(), 3 * expected) << n << " " << offset;
    }
  EXPECT_EQ(Translate(CodesOf("ATGA"), 0, false), "Met");
  EXPECT_EQ(Translate(CodesOf("GGATG"), 2, false), "Met");
}

using reference::Resolved;

std::string TwoStepText(const Resolved& resolved, std::uint8_t b0, std::uint8_t b1, std::uint8_t b2,
                    seq::CodonTable table) {
  return Name(&reference::TwoStep(resolved, b0, b1, b2, table));
}

TEST(NumsToAmi, OneLookupAgreesWithTheTwoStepProcedure) {
  const Resolved resolved;
  std::mt19937 rng(17);
  for (const bool orf : {false, true}) {
    const auto table = orf ? seq::CodonTable::kOrf : seq::CodonTable::kStandard;
    for (int low = 0; low < 4096; ++low) {
      const auto b0 = static_cast<std::uint8_t>(low >> 8), b1 = static_cast<std::uint8_t>(low >> 4 & 15),
                 b2 = static_cast<std::uint8_t>(low & 15);
      ASSERT_EQ(Translate(Of({b0, b1, b2}), 0, orf), TwoStepText(resolved, b0, b1, b2, table)) << low << " orf=" << orf;
      // The same low bits under every high nibble of the first byte and
      // random ones of the others: 16 and 17 read as no base and A.
      for (unsigned high = 1; high < 16; ++high) {
        const auto h0 = static_cast<std::uint8_t>(b0 | high << 4);
        const auto h1 = static_cast<std::uint8_t>(b1 | (rng() & 0xF0));
        const auto h2 = static_cast<std::uint8_t>(b2 | (rng() & 0xF0));
        ASSERT_EQ(Translate(Of({h0, h1, h2}), 0, orf), TwoStepText(resolved, h0, h1, h2, table))
            << ToHex(Of({h0, h1, h2})) << " orf=" << orf;
      }
    }
  }
}

// The ordered visit that stops at the first difference names exactly what
// the name sets name, for every triple of low nibbles in both tables, and
// reads nothing of a byte but its low four bits.
TEST(AmbiguousCodonToAmi, NamesWhatEveryReadingShares) {
  const Resolved resolved;
  std::mt19937 rng(23);
  for (const auto table : {seq::CodonTable::kStandard, seq::CodonTable::kOrf})
    for (std::uint32_t low = 0; low < 4096; ++low) {
      const auto b0 = static_cast<std::uint8_t>(low >> 8), b1 = static_cast<std::uint8_t>(low >> 4 & 15),
                 b2 = static_cast<std::uint8_t>(low & 15);
      const seq::AminoName* name = AmbiguousCodonToAmi(b0, b1, b2, table);
      const std::uint8_t shared = resolved.of(table)[low];
      ASSERT_EQ(name, shared == seq::kUnnamed ? nullptr : &seq::kAminoNames[shared]) << ToHex(Of({b0, b1, b2}));
      const auto h0 = static_cast<std::uint8_t>(b0 | (rng() & 0xF0)), h1 = static_cast<std::uint8_t>(b1 | (rng() & 0xF0)),
                 h2 = static_cast<std::uint8_t>(b2 | (rng() & 0xF0));
      ASSERT_EQ(AmbiguousCodonToAmi(h0, h1, h2, table), name) << ToHex(Of({h0, h1, h2}));
    }
}

TEST(AmbiguousCodonToAmi, NamesFromTheChosenTable) {
  using seq::CodonTable;
  // Single bases resolve to their own entry; the ORF table's Met and stop
  // are the very names of the standard table.
  for (unsigned a = 0; a < 4; ++a)
    for (unsigned b = 0; b < 4; ++b)
      for (unsigned c = 0; c < 4; ++c) {
        const auto code = [](unsigned digit) { return static_cast<std::uint8_t>(1u << digit); };
        const std::size_t index = seq::CodonIndex(a, b, c);
        EXPECT_EQ(AmbiguousCodonToAmi(code(a), code(b), code(c), CodonTable::kStandard),
                  &seq::kAminoNames[seq::kStandardCodons[index]]);
        EXPECT_EQ(AmbiguousCodonToAmi(code(a), code(b), code(c), CodonTable::kOrf),
                  &seq::kAminoNames[seq::kOrfCodons[index]]);
      }
  EXPECT_EQ(AmbiguousCodonToAmi(1, 8, 4, CodonTable::kOrf), AmbiguousCodonToAmi(1, 8, 4, CodonTable::kStandard));
  EXPECT_EQ(AmbiguousCodonToAmi(8, 5, 1, CodonTable::kOrf), AmbiguousCodonToAmi(8, 1, 5, CodonTable::kStandard));
  EXPECT_EQ(Name(AmbiguousCodonToAmi(2, 8, 15, CodonTable::kStandard)), "Leu");
  EXPECT_EQ(AmbiguousCodonToAmi(1, 8, 15, CodonTable::kStandard), nullptr);  // ATN
  EXPECT_EQ(AmbiguousCodonToAmi(0, 8, 4, CodonTable::kStandard), nullptr);   // no base
  EXPECT_EQ(AmbiguousCodonToAmi(16, 8, 4, CodonTable::kOrf), nullptr);
  EXPECT_EQ(Name(AmbiguousCodonToAmi(17, 8, 4, CodonTable::kOrf)), "Met");
}

// Over random base codes and every offset: plain and ORF give one name per
// complete codon each, and the ORF text names a codon only where the plain
// text has the same start or stop.
TEST(NumsToAmi, PlainAndOrfAgreeOnStartsAndStops) {
  std::mt19937 rng(19);
  const Bytes pool = Of({1, 2, 4, 8, 1, 2, 4, 8, 5, 10, 15, 0});
  for (int round = 0; round < 200; ++round) {
    Bytes codes(rng() % 40);
    for (auto& b : codes) b = pool[rng() % pool.size()];
    for (std::int32_t offset = 0; offset < 5; ++offset) {
      const std::string plain = Translate(codes, offset, false);
      const std::string orf = Translate(codes, offset, true);
      ASSERT_EQ(plain.size(), orf.size());
      for (std::size_t i = 0; i < orf.size(); i += 3) {
        const std::string p = plain.substr(i, 3), o = orf.substr(i, 3);
        if (o == "Met" || o == "***") {
          EXPECT_EQ(p, o);
        }
        if (p == "Met" || p == "***") {
          EXPECT_TRUE(o == p || o == "Xxx") << p << " " << o;
        }
        EXPECT_TRUE(o == "Met" || o == "***" || o == "..." || o == "Xxx") << o;
      }
    }
  }
}

TEST(NumsToAmi, TextThroughTheLetterRule) {
  const std::string text = "atgaaAT-GCTuTAA";
  Bytes codes(text.size());
  ASSERT_TRUE(seq::SeqCharsToNums(testing_bytes::OfText(text).data(), static_cast<std::int32_t>(text.size()),
                                  codes.data()));
  EXPECT_EQ(Translate(codes, 0, false), "MetLysXxxLeu***");
  EXPECT_EQ(Translate(codes, 0, true), "Met...Xxx...***");
}

}  // namespace
