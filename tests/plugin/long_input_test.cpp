// Long inputs take the vector paths, short ones the byte-at-a-time paths:
// a long input must give exactly what its short pieces give. Under Wine this
// runs the DLL's vector code on the host's 4-byte aligned stack.
#include <algorithm>
#include <random>

#include "tests/common/plugin_fixture.h"

namespace {

// The helpers make repeatable long inputs and compare one call on the whole with many calls on
// short pieces, so the expected values come from the plug-in itself.
class LongInputs : public LoadedPluginTest {
 protected:
  // Letters of every kind (cases, ambiguity codes, gaps) with long runs of N.
  static std::string Letters(std::size_t n, std::uint32_t seed) {
    static const char kLetters[] = "ACGTacgtUuRYKMSWBDHVNnXx-";
    // A fixed seed and plain remainders, rather than a library distribution, give the same text
    // with every standard library.
    std::mt19937 rng(seed);
    std::string s;
    while (s.size() < n) {
      if (rng() % 8 == 0) {
        // The run is cut to the room left, so the result has exactly n letters. A run of length 0
        // adds nothing and the loop goes on.
        s.append(std::min<std::size_t>(rng() % 200, n - s.size()), 'N');
      } else {
        // The subtraction leaves out the literal's terminating zero, which is not a letter.
        s += kLetters[rng() % (sizeof kLetters - 1)];
      }
    }
    return s;
  }

  static std::string AnyBytes(std::size_t n, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
  }

  std::string Text(std::string_view method, const std::vector<emu::Arg>& args) {
    // A null result gets a text of its own, so it cannot pass for an empty string.
    return CallText(method, args).value_or("<null>");
  }

  // The method on the whole input, and on pieces of `piece` bytes joined.
  void ExpectLocal(const char* method, const std::string& in, std::size_t piece) {
    std::string joined;
    // This holds only for methods where each input byte decides its own output, whatever its
    // neighbours are. The last piece may be shorter.
    for (std::size_t i = 0; i < in.size(); i += piece) joined += Text(method, {Str(in.substr(i, piece))});
    EXPECT_EQ(Text(method, {Str(in)}), joined) << method;
  }
};

constexpr std::size_t kLong = 4099;  // not a multiple of any vector width

TEST_F(LongInputs, ByteWiseMethodsMatchTheirPieces) {
  // The filters drop bytes they do not want, so the tail adds punctuation, a digit and random
  // bytes to the letters.
  const std::string text = Letters(kLong, 1) + "Q,. 7\n" + AnyBytes(300, 2);
  ExpectLocal("DNASequenceFilter", text, 5);
  ExpectLocal("VyrSequenceFilter", text, 5);

  // Only accepted letters here: one rejected byte would empty the whole result but just one of the
  // pieces.
  const std::string letters = Letters(kLong, 3);
  ExpectLocal("Gelvo_SeqStrToNums", letters, 7);
  const std::string codes = Text("Gelvo_SeqStrToNums", {Str(letters)});
  // Without this check, an empty result would let the next comparison pass on no data.
  ASSERT_EQ(codes.size(), letters.size());
  ExpectLocal("Gelvo_SeqNumsToStr", codes, 7);
  ExpectLocal("Gelvo_toComplement", AnyBytes(kLong, 4), 7);

  // Reversal pieces come back in reverse order.
  for (const char* method : {"Gelvo_toReverse", "Gelvo_toRevComplement"}) {
    const std::string in = AnyBytes(kLong, 5);
    std::string joined;
    for (std::size_t i = 0; i < in.size(); i += 7) joined = Text(method, {Str(in.substr(i, 7))}) + joined;
    EXPECT_EQ(Text(method, {Str(in)}), joined) << method;
  }
}

TEST_F(LongInputs, RejectedBytesAtEveryKindOfPlaceEmptyTheResult) {
  const std::string letters = Letters(kLong, 6);
  // The places lie on both sides of the 16 and 32 byte marks, deep inside, and on the last byte,
  // which falls in the 3 bytes left after 4096.
  for (std::size_t at : {std::size_t{0}, std::size_t{15}, std::size_t{16}, std::size_t{31}, std::size_t{32},
                         std::size_t{1000}, kLong - 1}) {
    std::string bad = letters;
    bad[at] = 'E';
    SCOPED_TRACE(at);
    EXPECT_EQ(Text("Gelvo_SeqStrToNums", {Str(bad)}), "");
    EXPECT_EQ(Text("Gelvo3_SeqStrToNumber3s", {Str(bad)}), "");
    EXPECT_EQ(Text("Gelvo3_SeqStrToAmi", {Str(bad), Int(0)}), "");
    std::string badCodes = Text("Gelvo_SeqStrToNums", {Str(letters)});
    // Code 0 names no base, so it is the rejected value on the way back to letters.
    badCodes[at] = '\0';
    EXPECT_EQ(Text("Gelvo_SeqNumsToStr", {Str(badCodes)}), "");
  }
}

TEST_F(LongInputs, SequenceInfoIsTheSumOfItsPieces) {
  const std::string text = Letters(kLong, 7) + AnyBytes(kLong, 8);
  // Only the sum starts at zero. The other two arrays are filled by the call.
  std::int32_t whole[5], sum[5] = {}, part[5];
  auto info = [&](const std::string& s, std::int32_t (&out)[5]) {
    Call("DNAGetSequenceInfo", {Str(s), emu::Arg::Ref(&out[0]), emu::Arg::Ref(&out[1]), emu::Arg::Ref(&out[2]),
                                emu::Arg::Ref(&out[3]), emu::Arg::Ref(&out[4])});
  };
  info(text, whole);
  for (std::size_t i = 0; i < text.size(); i += 11) {
    info(text.substr(i, 11), part);
    for (int k = 0; k < 5; ++k) sum[k] += part[k];
  }
  for (int k = 0; k < 5; ++k) EXPECT_EQ(whole[k], sum[k]) << k;
}

TEST_F(LongInputs, CodonNumbersMatchThreeBaseWindows) {
  for (const std::string& codes : {Text("Gelvo_SeqStrToNums", {Str(Letters(kLong, 9))}), AnyBytes(kLong, 10)}) {
    const std::string whole = Text("Gelvo3_SeqNumsToNumber3s", {Str(codes)});
    ASSERT_EQ(whole.size(), codes.size());
    const std::size_t n = codes.size();
    for (std::size_t k = 0; k < n; ++k) {
      // The sequence is read as a ring: the last position takes its second and third base from
      // positions 0 and 1. Only the first number of the window's result counts, as the other two
      // wrap inside the window.
      const std::string window{codes[k], codes[(k + 1) % n], codes[(k + 2) % n]};
      ASSERT_EQ(whole[k], Text("Gelvo3_SeqNumsToNumber3s", {Str(window)})[0]) << "position " << k;
    }
  }
  const std::string letters = Letters(kLong, 11);
  EXPECT_EQ(Text("Gelvo3_SeqStrToNumber3s", {Str(letters)}),
            Text("Gelvo3_SeqNumsToNumber3s", {Str(Text("Gelvo_SeqStrToNums", {Str(letters)}))}));
}

TEST_F(LongInputs, TranslationsMatchTheirCodons) {
  const std::string letters = Letters(kLong, 12);
  const std::string codes = Text("Gelvo_SeqStrToNums", {Str(letters)});
  // Of 4099 bases, offsets 0, 1 and 2 leave 1, 0 and 2 bases after the last whole codon, which
  // must add nothing.
  for (std::int32_t offset : {0, 1, 2, 100}) {
    SCOPED_TRACE(offset);
    for (bool orf : {false, true}) {
      const char* onText = orf ? "Gelvo3_SeqStrToAmiORF" : "Gelvo3_SeqStrToAmi";
      const char* onCodes = orf ? "Gelvo3_SeqNumsToAmiORF" : "Gelvo3_SeqNumsToAmi";
      std::string joined;
      // Each codon is translated alone, so this also shows that the ORF methods carry no state
      // from one codon to the next.
      for (std::size_t i = static_cast<std::size_t>(offset); i + 3 <= codes.size(); i += 3)
        joined += Text(onCodes, {Str(codes.substr(i, 3)), Int(0)});
      EXPECT_EQ(Text(onCodes, {Str(codes), Int(offset)}), joined);
      EXPECT_EQ(Text(onText, {Str(letters), Int(offset)}), joined);
    }
  }
}

TEST_F(LongInputs, SiteMatchesWhereEveryPieceMatches) {
  const std::string sequence = Text("Gelvo_SeqStrToNums", {Str(Letters(kLong, 13))});
  std::string site = sequence;
  // Setting the bits of A and G only widens a code: T (8) becomes 13, which still includes T.
  for (char& c : site) c = static_cast<char>(c | 0x05);  // a site that includes each base beneath it
  EXPECT_EQ(CallInt("GelvoMatching", {Str(sequence), Str(site), Int(1), Int(1)}), 0);
  for (std::size_t at : {std::size_t{0}, std::size_t{63}, std::size_t{64}, std::size_t{2000}, kLong - 1}) {
    std::string narrower = site;
    // A becomes C, and anything else becomes A alone. Since the site is as long as the sequence,
    // one such position is enough to give -1.
    narrower[at] = static_cast<char>(sequence[at] == '\x01' ? 0x02 : 0x01);  // lacks a base beneath it
    EXPECT_EQ(CallInt("GelvoMatching", {Str(sequence), Str(narrower), Int(1), Int(1)}), -1) << at;
  }
}

}  // namespace
