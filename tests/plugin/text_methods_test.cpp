// The text filters and base counts, from the host's call to the result:
// each gives what its core function gives on the core's examples.
#include "sequence/core/filters.h"
#include "tests/common/plugin_fixture.h"
#include "tests/common/sequence_examples.h"

namespace {

using TextMethods = LoadedPluginTest;

using examples::BytesOf;

// What a core filter keeps of a text.
std::string Filtered(std::size_t (*filter)(const std::uint8_t*, std::size_t, std::uint8_t*) noexcept,
                     const std::string& in) {
  std::string out(in.size(), '\0');
  out.resize(filter(BytesOf(in), in.size(), BytesOf(out)));
  return out;
}

// Each filter method keeps what its core filter keeps, on the core's examples.
TEST_F(TextMethods, FiltersKeepWhatTheyWant) {
  for (const examples::FilterExample& c : examples::FilterExamples()) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(CallText("DNASequenceFilter", {Str(c.in)}), Filtered(seq::DnaFilter, c.in));
    EXPECT_EQ(CallText("VyrSequenceFilter", {Str(c.in)}), Filtered(seq::LetterFilter, c.in));
  }
  EXPECT_EQ(CallText("DNASequenceFilter", {Null()}), "");
  EXPECT_EQ(CallText("VyrSequenceFilter", {Null()}), "");
}

struct Counts {
  std::int32_t a = 7, c = 7, g = 7, t = 7, other = 7;  // stale values the call must discard
};

TEST_F(TextMethods, SequenceInfoCountsEachByteOnce) {
  for (const examples::CountExample& k : examples::CountExamples()) {
    SCOPED_TRACE(k.in);
    const seq::BaseCounts want = seq::CountBases(BytesOf(k.in), k.in.size());
    Counts n;
    const auto r = Call("DNAGetSequenceInfo", {Str(k.in), emu::Arg::Ref(&n.a), emu::Arg::Ref(&n.c),
                                               emu::Arg::Ref(&n.g), emu::Arg::Ref(&n.t), emu::Arg::Ref(&n.other)});
    EXPECT_EQ(r.kind, emu::CallResult::Kind::kNone);
    EXPECT_EQ(n.a, want.a);
    EXPECT_EQ(n.c, want.c);
    EXPECT_EQ(n.g, want.g);
    EXPECT_EQ(n.t, want.t);
    EXPECT_EQ(n.other, want.other);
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
