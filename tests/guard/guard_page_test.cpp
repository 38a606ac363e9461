// No byte read outside the input: every kernel of every set this CPU runs,
// and every method of the plug-in that reads a host string (through the
// kernels the library chose), run on inputs that end right before a
// no-access page and on inputs that start right after one, at every length
// 0 to 96 and a few long ones. A read outside faults, and the fault is
// reported with the kernel or method, the length and where the input sat.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "emulator/string_record.h"
#include "guarded_pages.h"
#include "sequence/core/simd/kernels.h"
#include "sequence/method_table.h"
#include "tests/common/kernel_call.h"
#include "tests/common/kernel_oracle.h"
#include "tests/common/kernel_sets.h"
#include "tests/common/plugin_fixture.h"

namespace seq::simd {
// A set by its name in test messages.
inline void PrintTo(const Kernels* k, std::ostream* os) { *os << k->name; }
}  // namespace seq::simd

namespace {

using seq::simd::Kernels;

std::vector<std::size_t> Lengths() {
  std::vector<std::size_t> lengths;
  for (std::size_t n = 0; n <= 96; ++n) lengths.push_back(n);
  for (std::size_t n : {127u, 128u, 255u, 256u, 1000u, 4095u, 4096u, 4097u, 65543u}) lengths.push_back(n);
  return lengths;
}
constexpr std::size_t kLongest = 65543;

enum class Place { kEndsAtGuard, kStartsAtGuard };
const char* Describe(Place p) {
  return p == Place::kEndsAtGuard ? "its last byte right before a no-access page"
                                  : "its first byte right after a no-access page";
}
// A host string's text ends at the upper guard, its buffer with it; or its
// buffer, the byte before the text, starts right after the lower guard.
const char* DescribeString(Place p) {
  return p == Place::kEndsAtGuard ? "its text and buffer ending right before a no-access page"
                                  : "its buffer starting right after a no-access page";
}

// Where a fault sat, as seen from the input of n bytes at `first`.
std::string Offset(std::uintptr_t fault, const std::uint8_t* first, std::size_t n) {
  const auto start = reinterpret_cast<std::uintptr_t>(first);
  if (fault >= start + n) return "read byte " + std::to_string(fault - start - n) + " past the end";
  return "read " + std::to_string(start - fault) + " byte(s) before the start";
}

// The inputs: what the kernel or method is meant for (accepted letters, or
// base codes), so that none stops early, and random bytes.
struct Content {
  const char* name;
  std::vector<std::uint8_t> bytes;  // kLongest bytes
};
std::vector<std::uint8_t> Pick(std::mt19937& rng, std::string_view alphabet) {
  std::vector<std::uint8_t> out(kLongest);
  for (std::uint8_t& b : out) b = static_cast<std::uint8_t>(alphabet[rng() % alphabet.size()]);
  return out;
}
const std::vector<Content>& Contents(bool codes) {
  static const std::vector<Content> text = [] {
    std::mt19937 rng(41);
    std::string everyByte(256, '\0');
    for (std::size_t b = 0; b < everyByte.size(); ++b) everyByte[b] = static_cast<char>(b);
    return std::vector<Content>{{"letters", Pick(rng, "ACGTUacgtuNnXx-RYKMSWBDHV")},
                                {"random bytes", Pick(rng, everyByte)}};
  }();
  static const std::vector<Content> codeBytes = [] {
    std::mt19937 rng(43);
    return std::vector<Content>{{"base codes", Pick(rng, "\x01\x02\x04\x08\x01\x02\x04\x08\x03\x0F")},
                                {"random bytes", text[1].bytes}};
  }();
  return codes ? codeBytes : text;
}

// Runs every kernel of `set` on every length, content and place; gives one
// line for each kernel and place where a read reached a guard (the first
// such case), empty when none did.
std::vector<std::string> ReadsOutside(const Kernels& set) {
  guard::GuardedPages pages(kLongest);
  const kernel_oracle::ReferenceNames names;
  std::vector<std::uint8_t> out(kLongest + 64);
  const kernel_call::Place to{out.data(), reinterpret_cast<char*>(out.data()), names.standard.get()};
  std::vector<std::string> found;
  seq::simd::ForEachKernel([&](const auto& row) {
    for (const Place place : {Place::kEndsAtGuard, Place::kStartsAtGuard}) {
      bool reported = false;
      for (const Content& content : Contents(row.domain == seq::simd::Domain::kCodes)) {
        for (const std::size_t n : Lengths()) {
          if (reported) break;
          std::uint8_t* src = place == Place::kEndsAtGuard ? pages.EndingAtUpperGuard(n) : pages.AfterLowerGuard();
          std::memcpy(src, content.bytes.data(), n);
          guard::GuardedPages::Doing(std::string(set.name) + " " + row.name + ", " + std::to_string(n) + " bytes of " +
                                     content.name + ", " + Describe(place));
          (void)kernel_call::Call(set.*row.member, src, n, to);
          guard::GuardedPages::Doing({});
          if (const auto fault = pages.Fault()) {
            found.push_back(std::string(set.name) + " " + row.name + ", " + std::to_string(n) + " bytes of " +
                            content.name + ", " + Describe(place) + ": " + Offset(*fault, src, n));
            reported = true;
          }
          pages.Close();
        }
      }
    }
  });
  return found;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += "\n  " + l;
  return all;
}

class KernelsOfEverySet : public ::testing::TestWithParam<kernel_sets::Set> {};

TEST_P(KernelsOfEverySet, ReadNothingOutsideTheirSource) {
  if (!GetParam().runs) GTEST_SKIP() << GetParam().Lacking();
  const auto found = ReadsOutside(*GetParam().kernels);
  EXPECT_TRUE(found.empty()) << "reads outside the source:" << Lines(found);
}

INSTANTIATE_TEST_SUITE_P(GuardPages, KernelsOfEverySet, ::testing::ValuesIn(kernel_sets::Compiled()),
                         [](const auto& p) { return std::string(p.param.name()); });

// A kernel that loads whole vectors of 32 bytes and one more than it needs:
// the guard must catch it at every length with the input at the guard. Its
// bytes are read in order (volatile), so that the first one to fault is the
// same whichever compiler built it.
void OverReadingComplement(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  for (std::size_t k = 0; k <= n; k += 32) {
    std::uint8_t vector[32];
    const volatile std::uint8_t* load = src + k;
    for (std::size_t i = 0; i < sizeof vector; ++i) vector[i] = load[i];
    for (std::size_t i = 0; i < 32 && k + i < n; ++i) dst[k + i] = seq::ComplementCode(vector[i]);
  }
}

TEST(GuardPages, CatchAKernelThatReadsOneVectorTooFar) {
  Kernels overReading = seq::simd::kScalar;
  overReading.name = "over-reading";
  overReading.complement = &OverReadingComplement;
  const auto found = ReadsOutside(overReading);
  ASSERT_EQ(found.size(), 1u) << Lines(found);
  EXPECT_EQ(found[0],
            "over-reading complement, 0 bytes of base codes, its last byte right before a no-access page: "
            "read byte 0 past the end");
}

// The plug-in's methods, each String argument a host string of its own
// whose text sits against a guard, its buffer ending with the text; the
// Integer arguments take a few values that move where a method reads.
class GuardedMethods : public LoadedPluginTest {};

TEST_F(GuardedMethods, ReadNothingOutsideTheirHostStrings) {
  std::vector<std::string> found;
  guard::GuardedPages first(kLongest + 1), second(kLongest + 1);
  guard::GuardedPages* const pagesOf[] = {&first, &second};
  for (const emu::RegisteredMethod& m : host_.methods()) {
    ASSERT_TRUE(m.declaration.has_value()) << m.declarationText;
    const std::string shape = m.declaration->Shape();
    const std::string params = shape.substr(0, shape.find(':'));
    if (params.find('S') == std::string::npos) continue;
    const gelvo::MethodInfo* row = gelvo::FindMethod(m.declaration->name);
    ASSERT_NE(row, nullptr) << m.declaration->name;
    const bool hasIntegers = params.find('I') != std::string::npos;
    for (const Place place : {Place::kEndsAtGuard, Place::kStartsAtGuard}) {
      bool reported = false;
      for (const Content& content : Contents(row->reads == gelvo::Reads::kCodes)) {
        for (const std::size_t n : Lengths()) {
          const std::int32_t count = static_cast<std::int32_t>(n);
          for (const std::int32_t integer : hasIntegers ? std::vector<std::int32_t>{0, 1, 2, count / 2, count}
                                                        : std::vector<std::int32_t>{0}) {
            if (reported) break;
            std::vector<host::StringRecord> records(2);
            std::vector<emu::Arg> args;
            std::size_t strings = 0;
            for (const char p : params) {
              if (p == 'S') {
                guard::GuardedPages& pages = *pagesOf[strings];
                char* buffer = reinterpret_cast<char*>(
                    place == Place::kEndsAtGuard ? pages.EndingAtUpperGuard(n + host::kTextOffset) : pages.AfterLowerGuard());
                args.push_back(emu::Arg::Str(emu::FillRecord(records[strings++], buffer, content.bytes.data(), n)));
              } else if (p == 'I') {
                args.push_back(emu::Arg::Int(integer));
              } else {
                args.push_back(emu::Arg::Ref(host_.MakeCell(0)));
              }
            }
            const std::size_t kept = host_.StringCount();
            guard::GuardedPages::Doing(m.declaration->name + ", " + std::to_string(n) + " bytes of " + content.name +
                                       ", Integers " + std::to_string(integer) + ", " + DescribeString(place));
            Checked(host_.Call(m, args));
            guard::GuardedPages::Doing({});
            host_.DropStringsAfter(kept);
            for (std::size_t s = 0; s < strings; ++s) {
              guard::GuardedPages& pages = *pagesOf[s];
              if (const auto fault = pages.Fault()) {
                const auto* text = reinterpret_cast<const std::uint8_t*>(records[s].buffer) + host::kTextOffset;
                found.push_back(m.declaration->name + ", String argument " + std::to_string(s + 1) + " of " +
                                std::to_string(n) + " bytes of " + content.name + ", Integers " +
                                std::to_string(integer) + ", " + DescribeString(place) + ": " + Offset(*fault, text, n));
                reported = true;
              }
              pages.Close();
            }
          }
        }
      }
    }
  }
  EXPECT_TRUE(found.empty()) << "reads outside a host string:" << Lines(found);
}

}  // namespace
