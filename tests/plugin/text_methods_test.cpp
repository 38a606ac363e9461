// The text filters and base counts, from the host's call to the result.
#include "tests/common/plugin_fixture.h"

namespace {

using TextMethods = LoadedPluginTest;

TEST_F(TextMethods, FiltersKeepWhatTheyWant) {
  std::string high;
  for (int c = 128; c < 256; ++c) high += static_cast<char>(c);
  struct Case {
    std::string in, dna, letters;
  };
  const Case cases[] = {
      {"", "", ""},
      {"AcGt-nX", "AcGt-nX", "acgtxnx"},
      {"GAT TACA\n123", "GATTACA", "gattaca"},
      {"EFIJLOPQZ efijlopqz", "", "efijlopqzefijlopqz"},
      {high + std::string(1, '\0') + "*.", "", ""},
      {std::string("A\0C", 3) + "\xC1" "g", "ACg", "acg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(CallText("DNASequenceFilter", {Str(c.in)}), c.dna);
    EXPECT_EQ(CallText("VyrSequenceFilter", {Str(c.in)}), c.letters);
  }
  EXPECT_EQ(CallText("DNASequenceFilter", {Null()}), "");
  EXPECT_EQ(CallText("VyrSequenceFilter", {Null()}), "");
}

struct Counts {
  std::int32_t a = 7, c = 7, g = 7, t = 7, other = 7;  // stale values the call must discard
};

TEST_F(TextMethods, SequenceInfoCountsEachByteOnce) {
  struct Case {
    std::string in;
    std::int32_t a, c, g, t, other;
  };
  const Case cases[] = {
      {"", 0, 0, 0, 0, 0},
      {"AaCcGgTtUuNn-x", 2, 2, 2, 4, 4},
      {std::string("\0\x80\xFF \n*", 6), 0, 0, 0, 0, 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.in);
    Counts n;
    const auto r = Call("DNAGetSequenceInfo", {Str(k.in), emu::Arg::Ref(&n.a), emu::Arg::Ref(&n.c),
                                               emu::Arg::Ref(&n.g), emu::Arg::Ref(&n.t), emu::Arg::Ref(&n.other)});
    EXPECT_EQ(r.kind, emu::CallResult::Kind::kNone);
    EXPECT_EQ(n.a, k.a);
    EXPECT_EQ(n.c, k.c);
    EXPECT_EQ(n.g, k.g);
    EXPECT_EQ(n.t, k.t);
    EXPECT_EQ(n.other, k.other);
  }
  Counts n;
  Call("DNAGetSequenceInfo", {Null(), emu::Arg::Ref(&n.a), emu::Arg::Ref(&n.c), emu::Arg::Ref(&n.g),
                              emu::Arg::Ref(&n.t), emu::Arg::Ref(&n.other)});
  EXPECT_EQ(n.a + n.c + n.g + n.t + n.other, 0);
}

TEST_F(TextMethods, SequenceInfoWithOneVariableForTwoCountersGivesTheSum) {
  std::int32_t shared = 99, c = 0, g = 0, other = 0;
  Call("DNAGetSequenceInfo", {Str("AATTTGx"), emu::Arg::Ref(&shared), emu::Arg::Ref(&c), emu::Arg::Ref(&g),
                              emu::Arg::Ref(&shared), emu::Arg::Ref(&other)});
  EXPECT_EQ(shared, 5);  // 2 A + 3 T
  EXPECT_EQ(g, 1);
  EXPECT_EQ(other, 1);
}

}  // namespace
