// What a host may hand the plug-in that no BASIC program makes: a null
// pointer for a ByRef counter, and a null resolver at the entry. The plug-in
// skips what it cannot use and does everything else.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sequence/method_table.h"
#include "tests/common/plugin_fixture.h"

namespace {

using NullArguments = LoadedPluginTest;

TEST_F(NullArguments, SequenceInfoSkipsANullCounterAndFillsTheOthers) {
  // "AACGTTTU-x": A 2, C 1, G 1, T and U 4, other 2.
  constexpr std::array<std::int32_t, 5> kWant = {2, 1, 1, 4, 2};
  constexpr unsigned kAll = (1u << kWant.size()) - 1;
  for (const unsigned nulls : {1u, 2u, 4u, 8u, 16u, 5u, 26u, kAll}) {  // bit i: counter i is null
    SCOPED_TRACE(nulls);
    std::array<std::int32_t, 5> counts = {-1, -1, -1, -1, -1};
    std::vector<emu::Arg> args = {Str("AACGTTTU-x")};
    for (std::size_t i = 0; i < counts.size(); ++i)
      args.push_back(emu::Arg::Ref((nulls >> i & 1u) != 0 ? nullptr : &counts[i]));
    Call("DNAGetSequenceInfo", args);
    for (std::size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(counts[i], (nulls >> i & 1u) != 0 ? -1 : kWant[i]) << i;
  }
}

using NullResolver = PluginTest;

TEST_F(NullResolver, EntryRegistersNothingAndALaterLoadRegistersEverything) {
  library_->entry()(nullptr);
  EXPECT_TRUE(host_.events().empty());
  Load();
  EXPECT_EQ(host_.methods().size(), gelvo::kMethodCount);
  EXPECT_EQ(CallText("DNASequenceFilter", {Str("GAT TACA")}), "GATTACA");
}

}  // namespace
