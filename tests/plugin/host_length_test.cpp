// A host string whose length word holds more than the host's 32-bit Integer
// can (possible only natively, where the word is 64 bits) is not a length
// the host made: it reads as empty text, so every string method gives the
// empty host string. Cutting the word to 32 bits instead would read 48 bytes
// of a buffer that has two.
#include <memory>

#include "emulator/arguments.h"
#include "sequence/method_table.h"
#include "tests/common/plugin_fixture.h"
#include "tests/plugin/method_kinds.h"

namespace {

class HostLength : public LoadedPluginTest {
 protected:
  // A record claiming 2^32 + 48 bytes over a buffer of two: any read of the
  // text past the first byte is a read outside the block.
  host::StringRecord* Oversized() {
    buffer_[0] = '\x01';
    buffer_[1] = 'A';
    record_.reserved0 = 1;
    record_.buffer = buffer_.get();
    record_.length = static_cast<host::Word>((std::int64_t{1} << 32) + 48);
    return &record_;
  }

  std::unique_ptr<char[]> buffer_ = std::make_unique<char[]>(2);
  host::StringRecord record_{};
};

TEST_F(HostLength, BeyondThe32BitIntegerReadsAsEmptyInEveryStringMethod) {
  static_assert(sizeof(host::Word) == 8, "only a 64-bit word can hold such a length");
  std::size_t checked = 0;
  for (const gelvo::MethodInfo& info : gelvo::kMethods) {
    if (!method_kinds::ReadsAndGivesStrings(info)) continue;
    const emu::RegisteredMethod* m = host_.Find(info.name);
    ASSERT_TRUE(m && m->declaration) << info.declaration;
    std::vector<emu::Arg> args = emu::ArgumentsFor(*m->declaration, host_, "", 0);
    for (emu::Arg& a : args)
      if (std::holds_alternative<host::String>(a.value)) a = emu::Arg::Str(Oversized());
    EXPECT_EQ(CallText(m->declaration->name, args), "") << info.name;
    ++checked;
  }
  EXPECT_GT(checked, 0u);
}

TEST_F(HostLength, BeyondThe32BitIntegerCountsNoBases) {
  std::int32_t counts[5] = {-1, -1, -1, -1, -1};
  Call("DNAGetSequenceInfo", {emu::Arg::Str(Oversized()), emu::Arg::Ref(&counts[0]), emu::Arg::Ref(&counts[1]),
                              emu::Arg::Ref(&counts[2]), emu::Arg::Ref(&counts[3]), emu::Arg::Ref(&counts[4])});
  for (const std::int32_t count : counts) EXPECT_EQ(count, 0);
}

}  // namespace
