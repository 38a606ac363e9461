// The bench's input strings: where their text lies, that the record the
// plug-in reads is the text the bench wrote, and that a method is timed on
// the kinds of text it takes; the strings its host builds for the plug-in,
// and its tab-separated rows, whose times are in nanoseconds.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string_view>

#include "emulator/string_record.h"
#include "runner/bench/host.h"
#include "runner/bench/inputs.h"
#include "runner/bench/measure.h"
#include "runner/bench/report.h"
#include "sequence/core/convert.h"
#include "sequence/method_table.h"

namespace runner::bench {
namespace {

// Page: at the start of a 4 KiB page, as the bench's --help says; odd: at
// an odd address, as the host lays out its strings.
TEST(BenchInput, TextLiesWhereThePlacementSays) {
  constexpr std::size_t kPage = 4096;
  for (const Placement placement : {Placement::kOdd, Placement::kPage})
    for (const std::size_t size : {std::size_t{1}, std::size_t{255}, kPage - 1, kPage, 3 * kPage + 5}) {
      SetPlacement(placement);
      Input input(size);
      const auto text = reinterpret_cast<std::uintptr_t>(input.bytes());
      if (placement == Placement::kPage) {
        EXPECT_EQ(text % kPage, 0u) << size << " bytes";
      }
      else EXPECT_EQ(text % 2, 1u) << size << " bytes";
      // The whole text is the input's to write, and the record reads it.
      std::memset(input.bytes(), 'G', size);
      input.bytes()[size - 1] = 'T';
      const std::string_view read = emu::TextOf(input.handle());
      EXPECT_EQ(read.data(), input.bytes());
      EXPECT_EQ(read.size(), size);
      EXPECT_EQ(read.back(), 'T');
      EXPECT_EQ(input.handle()->buffer[0], '\x01') << "the header byte just before the text";
    }
  SetPlacement(Placement::kOdd);
}

// A method that reads text by the letter rule is timed on a kind exactly
// when the rule accepts that kind's text, or its rows would time the
// fallback; the filters take every kind, and the methods on codes every
// kind but those only text has.
TEST(BenchInput, MethodsAreTimedOnTheKindsTheyTake) {
  for (std::size_t k = 0; k < std::size(kKindNames); ++k) {
    const auto kind = static_cast<InputKind>(k);
    Input text(4096);
    MakeInput(kind, false, 1, text);
    const bool accepted =
        seq::SeqCharsToNums(reinterpret_cast<const std::uint8_t*>(text.bytes()), static_cast<std::int32_t>(text.size()),
                            reinterpret_cast<std::uint8_t*>(std::string(text.size(), '\0').data()));
    for (const gelvo::MethodInfo& m : gelvo::kMethods) {
      if (!m.GivesString() || m.reads == gelvo::Reads::kIntegers) continue;
      const bool want = m.reads == gelvo::Reads::kCodes ? !TextOnly(kind) : m.gives == gelvo::Gives::kText || accepted;
      EXPECT_EQ(TimedOn(*FindProfile(m.name), kind), want) << m.name << " on " << KindName(kind);
    }
  }
}

// REALBuildString as the plug-in calls it, in each mode: any length from 0
// (an empty result, bytes or none) gives a string of those bytes; a negative
// length, or bytes missing for a length above 0, gives none.
TEST(BenchHost, BuildStringTakesEveryLengthFromZero) {
  for (const Mode mode : {Mode::kWarm, Mode::kFresh}) {
    SetMode(mode);
    const struct {
      const char* bytes;
      std::int32_t length;
      bool made;
    } cases[] = {{"ACGT", 4, true}, {"A", 1, true}, {"", 0, true}, {nullptr, 0, true},
                 {"A", -1, false}, {nullptr, 1, false}, {nullptr, -1, false}};
    for (const auto& c : cases) {
      const host::String s = BuildString(c.bytes, c.length);
      EXPECT_EQ(s != nullptr, c.made) << ModeName(mode) << ", length " << c.length;
      if (s != nullptr) EXPECT_EQ(emu::TextOf(s), std::string_view(c.bytes == nullptr ? "" : c.bytes));
      Release(s);
    }
  }
  ResetHost();
}

// A --tsv row: the method, kind, size and mode, then the call's time and the
// memcpy, host, scratch and floor figures beside it in nanoseconds with two
// decimals, the result's bytes and the batch.
TEST(BenchReport, TsvTimesAreNanoseconds) {
  Method method;
  method.name = "Gelvo_toReverse";
  Row row;
  row.method = &method;
  row.kind = "acgt";
  row.size = 4096;
  row.mode = Mode::kFresh;
  row.seconds = 1.5e-6;
  row.memcpySeconds = 2.5e-7;
  row.hostSeconds = 3.75e-7;
  row.scratchSeconds = 6.25e-8;
  row.floorSeconds = 1.25e-8;
  row.outBytes = 4096;
  row.batch = 64;
  std::ostringstream out;
  std::streambuf* const was = std::cout.rdbuf(out.rdbuf());
  PrintTsvRows({row});
  std::cout.rdbuf(was);
  EXPECT_EQ(out.str(), "row\tGelvo_toReverse\tacgt\t4096\tfresh\t1500.00\t250.00\t375.00\t62.50\t12.50\t4096\t64\n");
}

}  // namespace
}  // namespace runner::bench
