// The example tables of the core functions, for the core tests, which check
// each function against the results written here, and for the plug-in tests,
// which check that each method gives what its core function gives on the
// same input: a method's own work (reading the host string, the scratch
// buffer, the result's length) is then what they test, and no row is typed
// twice. Bytes are strings, written in hex where they are codes.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sequence/core/codon_numbers.h"
#include "sequence/core/complement.h"
#include "tests/common/hex.h"

namespace examples {

using ::FromHex;

// The bytes of an example string, as the core functions take them.
inline const std::uint8_t* BytesOf(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }
inline std::uint8_t* BytesOf(std::string& s) { return reinterpret_cast<std::uint8_t*>(s.data()); }

// DnaFilter and LetterFilter (DNASequenceFilter, VyrSequenceFilter).
struct FilterExample {
  std::string in, dna, letters;
};
inline const std::vector<FilterExample>& FilterExamples() {
  static const std::vector<FilterExample> examples = [] {
    std::string high;
    for (int c = 128; c < 256; ++c) high += static_cast<char>(c);
    return std::vector<FilterExample>{
        {"", "", ""},
        {"AcGt-nX", "AcGt-nX", "acgtxnx"},
        {"GAT TACA\n123", "GATTACA", "gattaca"},
        {"EFIJLOPQZefijlopqz", "", "efijlopqzefijlopqz"},
        {"EFIJLOPQZ efijlopqz", "", "efijlopqzefijlopqz"},
        {high + std::string(1, '\0') + "*.[`{@", "", ""},
        {high + std::string(1, '\0') + "*.", "", ""},
        {"bdhkmnrsuvwy", "bdhkmnrsuvwy", "bdhkmnrsuvwy"},
        {std::string("A\0C", 3) + "\xC1" "g", "ACg", "acg"},
    };
  }();
  return examples;
}

// CountBases (DNAGetSequenceInfo).
struct CountExample {
  std::string in;
  std::int32_t a, c, g, t, other;
};
inline const std::vector<CountExample>& CountExamples() {
  static const std::vector<CountExample> examples = {
      {"", 0, 0, 0, 0, 0},
      {"AaCcGgTtUuNn-x", 2, 2, 2, 4, 4},
      {std::string("\0\x80\xFF \n*", 6), 0, 0, 0, 0, 6},
  };
  return examples;
}

// ComplementCodes, ReverseBytes and ReverseComplementCodes, with the method
// that applies each to a host string.
using Transform = void (*)(const std::uint8_t*, std::size_t, std::uint8_t*) noexcept;
struct TransformExample {
  Transform f;
  const char* method;
  std::string in, out;
};
inline const std::vector<TransformExample>& TransformExamples() {
  static const std::vector<TransformExample> examples = {
      {seq::ComplementCodes, "Gelvo_toComplement", FromHex("01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"),
       FromHex("08 04 0C 02 0A 06 0E 01 09 05 0D 03 0B 07 0F")},
      {seq::ComplementCodes, "Gelvo_toComplement", FromHex("00 10 11 41 FF"), FromHex("00 00 08 08 0F")},
      {seq::ComplementCodes, "Gelvo_toComplement", FromHex("04 01 08 02"), FromHex("02 08 01 04")},
      {seq::ComplementCodes, "Gelvo_toComplement", FromHex("00 10 41"), FromHex("00 00 08")},
      {seq::ComplementCodes, "Gelvo_toComplement", "GATC", FromHex("0E 08 02 0C")},  // letters are bytes too
      {seq::ComplementCodes, "Gelvo_toComplement", "", ""},
      {seq::ReverseBytes, "Gelvo_toReverse", "GATC", "CTAG"},
      {seq::ReverseBytes, "Gelvo_toReverse", FromHex("01 C8 03"), FromHex("03 C8 01")},
      {seq::ReverseBytes, "Gelvo_toReverse", FromHex("01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"),
       FromHex("0F 0E 0D 0C 0B 0A 09 08 07 06 05 04 03 02 01")},
      {seq::ReverseBytes, "Gelvo_toReverse", FromHex("00 10 41"), FromHex("41 10 00")},
      {seq::ReverseBytes, "Gelvo_toReverse", FromHex("04 01 08 02"), FromHex("02 08 01 04")},
      {seq::ReverseBytes, "Gelvo_toReverse", "", ""},
      {seq::ReverseComplementCodes, "Gelvo_toRevComplement", FromHex("04 01 08 02"), FromHex("04 01 08 02")},  // GATC is its own
      {seq::ReverseComplementCodes, "Gelvo_toRevComplement", FromHex("01 01 02 05"), FromHex("0A 04 08 08")},  // AACR -> YGTT
      {seq::ReverseComplementCodes, "Gelvo_toRevComplement", FromHex("41"), FromHex("08")},
      {seq::ReverseComplementCodes, "Gelvo_toRevComplement", FromHex("01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"),
       FromHex("0F 07 0B 03 0D 05 09 01 0E 06 0A 02 0C 04 08")},
      {seq::ReverseComplementCodes, "Gelvo_toRevComplement", FromHex("00 10 41"), FromHex("08 00 00")},
      {seq::ReverseComplementCodes, "Gelvo_toRevComplement", "GATC", FromHex("0C 02 08 0E")},
      {seq::ReverseComplementCodes, "Gelvo_toRevComplement", "", ""},
  };
  return examples;
}

// MatchSite (GelvoMatching): sequence and site as base codes, test and key
// positions, and the result.
struct MatchExample {
  std::string sequence, site;
  std::int32_t t, k, result;
};
inline const std::vector<MatchExample>& MatchExamples() {
  static const std::vector<MatchExample> examples = [] {
    const std::string acgta = FromHex("01 02 04 08 01");
    const std::string cg = FromHex("02 04"), acg = FromHex("01 02 04"), a = FromHex("01"), ac = FromHex("01 02");
    return std::vector<MatchExample>{
        {acgta, cg, 2, 1, 0},
        {acgta, cg, 3, 2, 0},
        {acgta, cg, 3, 1, -1},
        {acgta, cg, 2, 2, -1},
        {acgta, FromHex("05 0F"), 1, 1, 0},       // RN
        {acgta, FromHex("08 01 02"), 4, 1, -1},   // TAC: last base past the end
        {acgta, acg, 2, 2, 0},
        {acgta, acg, 4, 4, 0},                    // key just after the site
        {acgta, FromHex("08 01"), 4, 1, 0},       // TA: ends on the last base
        {acgta, FromHex("08 01"), 6, 3, 0},       // key just past the sequence
        {acgta, acgta, 1, 1, 0},
        {acgta, acgta + FromHex("0F"), 1, 1, -1},
        {FromHex("02 04 08"), acg, 1, 2, -1},     // first base before the sequence
        {FromHex("05 02"), ac, 1, 1, -1},         // the test is not symmetric
        {ac, FromHex("05 02"), 1, 1, 0},
        {FromHex("0F 0F"), FromHex("01 01"), 1, 1, -1},
        {FromHex("01 01"), FromHex("0F 0F"), 1, 1, 0},
        {FromHex("00 02"), FromHex("04"), 1, 1, 0},  // byte 0 matches any site byte
        {FromHex("41"), FromHex("0F"), 1, 1, -1},    // all eight bits count
        {FromHex("41"), FromHex("FF"), 1, 1, 0},
        {"", a, 1, 1, -1},
        {"", "", 1, 1, 0},
        {acgta, "", 1, 1, 0},
        {acgta, "", INT_MIN, 1, 0},
        {acgta, "", INT_MAX, 1, 0},
        // Test positions that put the site outside the sequence, at both ends.
        {acgta, a, 0, 1, -1},
        {acgta, a, -1, 1, -1},
        {acgta, a, 6, 1, -1},
        {acgta, ac, 0, 2, -1},
        {acgta, a, INT_MIN, 1, -1},
        {acgta, a, INT_MAX, 1, -1},
        {acgta, ac, INT_MAX, 2, -1},
        {acgta, ac, INT_MIN, 2, -1},
        {acgta, a, 1, INT_MIN, -1},
        {acgta, a, 1, INT_MAX, -1},
    };
  }();
  return examples;
}

// SeqNumsToNum3s with wrapping (Gelvo3_SeqNumsToNumber3s).
struct CodonNumbersExample {
  std::string in, out;
};
inline const std::vector<CodonNumbersExample>& CodonNumbersExamples() {
  static const std::vector<CodonNumbersExample> examples = {
      {FromHex("01 02 04 08"), FromHex("24 39 0E 13")},
      {FromHex("04 08 01 02"), FromHex("0E 13 24 39")},
      {FromHex("01 0F 04 08"), FromHex("81 8F 0E 88")},
      {FromHex("0F 02 04 08"), FromHex("8F 39 84 88")},
      {FromHex("01 02 0F 08"), FromHex("81 82 8F 13")},
      {FromHex("01 02 04"), FromHex("24 09 12")},
      {FromHex("08 08 08"), FromHex("3F 3F 3F")},
      {FromHex("0F 01 01"), FromHex("8F 81 81")},
      {FromHex("01 02"), FromHex("81 82")},
      {FromHex("01"), FromHex("81")},
      {"", ""},
      {FromHex("00 00 00 00"), FromHex("80 80 80 80")},
      {FromHex("41 43 47 54"), FromHex("C1 C3 C7 D4")},
      {FromHex("01 02 04 08 FF"), FromHex("24 39 84 88 FF")},
      {FromHex("11 08 04 01"), FromHex("91 0B 84 81")},  // 17 is no base
  };
  return examples;
}

// SeqNumToNum3Separated (Gelvo3_SeqNumToNum3Separated).
struct SeparatedExample {
  std::int32_t first, second, third;
  std::string out;
};
inline const std::vector<SeparatedExample>& SeparatedExamples() {
  static const std::vector<SeparatedExample> examples = {
      {1, 2, 4, FromHex("24")},
      {15, 1, 1, FromHex("03 02 01 00")},
      {3, 5, 9, FromHex("39 09 31 01 38 08 30 00")},
      {-1, 1, 2, FromHex("13 12 11 10")},
      {0, 1, 1, ""},
      {16, 1, 1, ""},
      {1, 1, INT_MIN, ""},
      {1, 2, INT_MIN, ""},
      {17, 18, 20, FromHex("24")},
      {INT_MAX, 0x7FFFFFF1, 1, FromHex("03 02 01 00")},
  };
  return examples;
}

}  // namespace examples
