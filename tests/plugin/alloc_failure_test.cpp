// Exhausted memory, on the real library: every memory request the plug-in's
// code makes inside a method call (its own and its runtime's) is counted,
// and each one in turn is refused, then all of them. Every string method
// must then return the empty host string (null without REALBuildString),
// return at all, free what it obtained, and never hand the host a null
// buffer. The methods come from the registered declarations, so a new one
// is swept too.
#include <algorithm>
#include <chrono>
#include <string>

#include "emulator/allocation_hooks.h"
#include "emulator/arguments.h"
#include "sequence/core/letter_codons.h"
#include "sequence/method_table.h"
#include "tests/common/plugin_fixture.h"
#include "tests/common/watchdog.h"
#include "tests/plugin/method_kinds.h"

namespace alloc = emu::allocations;

namespace {

// Inputs for every string method: empty, short and 20 kB, as letters and as
// base codes (a method reads one or the other).
std::vector<std::pair<std::string, std::string>> Inputs() {
  std::string letters, codes;
  for (int i = 0; letters.size() < 20000; ++i) {
    letters += "ATGAAACGTTAGRYN"[i % 15];
    codes += static_cast<char>("\x01\x08\x04\x01\x02\x0f\x05"[i % 7]);
  }
  return {{"empty", ""},
          {"short letters", "ATGAAATAG"},
          {"short codes", FromHex("01 08 04 01 02 04 08")},
          {"20 kB letters", letters},
          {"20 kB codes", codes}};
}

class AllocationFailure : public PluginTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
    if (HasFatalFailure()) return;
    const auto error = alloc::Install(reinterpret_cast<const void*>(library_->entry()));
    ASSERT_FALSE(error) << *error;
    if (!GetParam()) host_.Remove<host::BuildString>();
    Load();
  }
  void TearDown() override { alloc::Stop(); }

  struct Outcome {
    emu::CallResult result;
    int requests = 0;
    int refused = 0;
    std::vector<std::size_t> sizes;  // what each request asked for
    std::size_t live = 0;
    bool nullBuffer = false;  // REALBuildString was handed a null buffer
  };

  Outcome Run(const emu::RegisteredMethod& m, const std::vector<emu::Arg>& args, int first, bool andAfter) {
    const std::size_t builds = host_.buildStringCalls().size();
    alloc::Fail(first, andAfter);
    const auto outcome = host_.Call(m, args);
    Outcome o;
    o.requests = alloc::Requests();
    o.refused = alloc::Refused();
    o.sizes = alloc::Sizes();
    o.live = alloc::Live();
    alloc::Stop();
    if (auto* error = std::get_if<std::string>(&outcome)) ADD_FAILURE() << *error;
    else o.result = std::get<emu::CallResult>(outcome);
    for (std::size_t i = builds; i < host_.buildStringCalls().size(); ++i)
      o.nullBuffer = o.nullBuffer || host_.buildStringCalls()[i].nullBytes;
    return o;
  }
};

TEST_P(AllocationFailure, EveryStringMethodFallsBackWhateverRequestFails) {
  const bool buildString = GetParam();
  Watchdog watchdog(std::chrono::seconds(30));
  const auto methods = emu::GlobalsGivingString(host_);
  ASSERT_EQ(methods.size(), gelvo::CountMethods(method_kinds::GivesString));
  for (const emu::RegisteredMethod* m : methods) {
    for (const auto& [inputName, input] : Inputs()) {
      const std::string label = m->declaration->name + " on " + inputName;
      SCOPED_TRACE(label);
      const std::vector<emu::Arg> args = emu::ArgumentsFor(*m->declaration, host_, input, 1);
      const std::size_t strings = host_.StringCount();

      watchdog.Case(label + ", nothing refused");
      const Outcome clean = Run(*m, args, -1, false);
      EXPECT_EQ(clean.live, 0u) << "a block obtained in a clean call was not freed";
      EXPECT_FALSE(clean.nullBuffer);

      // Each request in turn, one past the last (nothing refused), then all.
      for (int k = 0; k <= clean.requests + 1; ++k) {
        const bool all = k == clean.requests + 1;
        const int first = all ? 0 : k;
        watchdog.Case(label + (all ? ", every request refused" : ", request " + std::to_string(k) + " refused"));
        const Outcome o = Run(*m, args, first, all);
        const std::string what = all ? "every request refused" : "request " + std::to_string(k) + " refused";
        EXPECT_EQ(o.result.kind, emu::CallResult::Kind::kString) << what;
        EXPECT_EQ(o.live, 0u) << what << ": a block obtained was not freed";
        EXPECT_FALSE(o.nullBuffer) << what << ": REALBuildString got a null buffer";
        if (!buildString) {
          EXPECT_EQ(o.result.string, nullptr) << what;
        } else if (o.refused > 0) {
          EXPECT_EQ(emu::Host::Text(o.result.string), "") << what;
        } else {
          EXPECT_EQ(emu::Host::Text(o.result.string), emu::Host::Text(clean.result.string)) << what;
        }
      }
      host_.DropStringsAfter(strings);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BuildString, AllocationFailure, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "present" : "missing"; });

// A clean call makes few requests: a 20 kB input gets its buffers in one
// piece each, not byte by byte, one request a scratch block.
TEST_P(AllocationFailure, ACleanCallAsksForAtMostTwoBlocks) {
  EXPECT_NE(alloc::Patched().find("malloc"), std::string::npos) << "patched: " << alloc::Patched();
  int total = 0, blocks = 0;
  for (const emu::RegisteredMethod* m : emu::GlobalsGivingString(host_)) {
    SCOPED_TRACE(m->declaration->name);
    const gelvo::MethodInfo* info = gelvo::FindMethod(m->declaration->name);
    ASSERT_NE(info, nullptr);
    const Outcome o = Run(*m, emu::ArgumentsFor(*m->declaration, host_, std::string(20000, 'A'), 1), -1, false);
    EXPECT_LE(o.requests, 2);
    EXPECT_EQ(o.requests, info->scratchBlocks);
    EXPECT_EQ(o.live, 0u);
    total += o.requests;
    blocks += info->scratchBlocks;
  }
  EXPECT_EQ(total, blocks) << "the string methods' scratch buffers are seen";
}

// The methods on sequence text that give codon numbers or names convert it a
// piece at a time into a buffer of their own, so they ask for one block, the
// result's, however long the text, and refusing it gives the fallback.
TEST_P(AllocationFailure, LetterToCodonMethodsAskForOneBlock) {
  std::string letters;
  for (int i = 0; letters.size() < 40001; ++i) letters += "ATGAAACGTTAGRYN"[i % 15];
  int letterToCodon = 0;
  for (const gelvo::MethodInfo& info : gelvo::kMethods) {
    if (info.reads != gelvo::Reads::kText ||
        (info.gives != gelvo::Gives::kCodonNumbers && info.gives != gelvo::Gives::kAminoNames))
      continue;
    ++letterToCodon;
    const std::string name(info.name);
    const emu::RegisteredMethod* m = host_.Find(name);
    ASSERT_NE(m, nullptr) << name;
    for (const std::string& text : {std::string("ATGAAATAG"), letters}) {
      SCOPED_TRACE(std::string(name) + " on " + std::to_string(text.size()) + " letters");
      const std::vector<emu::Arg> args = emu::ArgumentsFor(*m->declaration, host_, text, 0);
      const Outcome clean = Run(*m, args, -1, false);
      EXPECT_EQ(clean.requests, 1);
      const Outcome refused = Run(*m, args, 0, false);
      EXPECT_EQ(refused.requests, 1);
      EXPECT_EQ(refused.live, 0u);
      if (GetParam()) {
        EXPECT_NE(emu::Host::Text(clean.result.string).value_or(""), "");
        EXPECT_EQ(emu::Host::Text(refused.result.string), "");
      }
    }
  }
  EXPECT_GT(letterToCodon, 0);
}

// The memory a call takes from the heap, as the method reference states it:
// a method that returns a String asks for one block as long as its input
// String (1 byte for an empty one), and a page more from 512 bytes to
// 60 KiB, where its output is placed against its input;
// Gelvo3_SeqNumToNum3Separated, which reads only Integers, for 64 bytes;
// every other method asks for nothing.
// No result is longer than the input (64 bytes for
// Gelvo3_SeqNumToNum3Separated). The figures are the reference's, written
// out here, so that a change in the code must change the reference too. The
// lengths reach past the stack piece the letter-to-codon methods convert at
// a time, so a piece on the heap would show.
TEST_P(AllocationFailure, EachCallAsksForTheMemoryTheReferenceStates) {
  EXPECT_EQ(seq::kLetterPiece, 3456u) << "docs/methods.md states the size of the letter-to-codon methods' stack piece";
  for (const std::size_t length : {0u, 1u, 2u, 9u, 511u, 512u, 4099u, 61440u, 61441u, 100000u}) {
    std::string letters;
    for (std::size_t i = 0; letters.size() < length; ++i) letters += "ATGAAACGTTAGRYN"[i % 15];
    for (const emu::RegisteredMethod& m : host_.methods()) {
      const std::string& name = m.declaration->name;
      SCOPED_TRACE(name + " on " + std::to_string(length) + " bytes");
      const gelvo::MethodInfo* info = gelvo::FindMethod(name);
      ASSERT_NE(info, nullptr);
      std::vector<std::size_t> stated;
      if (name == "Gelvo3_SeqNumToNum3Separated") stated = {64};
      else if (info->GivesString())
        stated = {length >= 512 && length <= 61440 ? length + 4096 : std::max<std::size_t>(length, 1)};
      const std::size_t strings = host_.StringCount();
      const Outcome o = Run(m, emu::ArgumentsFor(*m.declaration, host_, letters, 0), -1, false);
      EXPECT_EQ(o.sizes, stated);
      if (info->GivesString() && o.result.string != nullptr) {
        EXPECT_LE(emu::Host::Text(o.result.string)->size(), name == "Gelvo3_SeqNumToNum3Separated" ? std::size_t{64} : length)
            << "the result is longer than the input";
      }
      EXPECT_EQ(o.live, 0u);
      host_.DropStringsAfter(strings);
    }
  }
}

}  // namespace
