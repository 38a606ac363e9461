#include "sequence/core/simd/kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "bytes.h"
#include "tests/common/reference_names.h"
#include "sequence/core/alphabet.h"
#include "sequence/core/codon_numbers.h"
#include "sequence/core/codon_tables.h"
#include "sequence/core/simd/cpu.h"
#include "sequence/core/simd/x86.h"
#include "sequence/core/translate.h"
#include "tests/common/kernel_call.h"
#include "tests/common/kernel_oracle.h"
#include "tests/common/kernel_rules.h"
#include "tests/common/kernel_sets.h"

namespace {

using seq::simd::Kernels;
using seq::simd::kScalar;
using testing_bytes::Bytes;

constexpr std::size_t kMaxAlign = 80, kMaxLength = 400, kGuard = 16;
constexpr std::uint8_t kUntouched = 0xEE;

using kernel_rules::kRules;

// The sets this CPU runs, having named those it lacks.
std::vector<const Kernels*> Running() { return kernel_sets::Running("core_tests"); }

struct Input {
  const char* name;
  Bytes bytes;  // kMaxAlign + kMaxLength bytes
};

// Random picks from an alphabet, with runs of a second alphabet of random
// length mixed in when one is given.
Bytes Pick(std::mt19937& rng, std::string_view alphabet, std::string_view runs = {}) {
  Bytes out;
  while (out.size() < kMaxAlign + kMaxLength) {
    if (!runs.empty() && rng() % 8 == 0) {
      for (std::size_t k = rng() % 40; k > 0; --k) out.push_back(static_cast<std::uint8_t>(runs[rng() % runs.size()]));
    } else {
      out.push_back(static_cast<std::uint8_t>(alphabet[rng() % alphabet.size()]));
    }
  }
  out.resize(kMaxAlign + kMaxLength);
  return out;
}

// Letters and codes of every kind the kernels meet: pure ACGT, N runs, mixed
// case, text with blanks and punctuation, codes, random bytes and every byte
// value in turn.
const std::vector<Input>& Inputs() {
  static const std::vector<Input> inputs = [] {
    std::mt19937 rng(23);
    std::string everyLetter;
    for (char c = 'A'; c <= 'Z'; ++c) everyLetter += {c, static_cast<char>(c + 32)};
    Bytes everyByte(kMaxAlign + kMaxLength), scattered(kMaxAlign + kMaxLength);
    for (std::size_t i = 0; i < everyByte.size(); ++i) {
      everyByte[i] = static_cast<std::uint8_t>(i);
      scattered[i] = static_cast<std::uint8_t>(i * 167 + 13);
    }
    const std::string codes = {1, 2, 4, 8}, ambiguous = {0, 3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15};
    return std::vector<Input>{
        {"ACGT", Pick(rng, "ACGT")},
        {"all N", Bytes(kMaxAlign + kMaxLength, 'N')},
        {"mixed case with N runs", Pick(rng, "ACGTUacgtu", "Nn-Xx")},
        {"every letter, gaps", Pick(rng, everyLetter + "-")},
        {"text", Pick(rng, "ACGTacgtnN-", " \n\r\t0123456789.*[`{@EFefzZ")},
        {"codes", Pick(rng, codes)},
        {"codes with ambiguity", Pick(rng, codes, ambiguous)},
        {"codes with high bits", Pick(rng, codes, "\x11\x12\x14\x18\x41\x80\xFF")},
        {"random bytes", testing_bytes::Random(rng, kMaxAlign + kMaxLength)},
        {"every byte value", everyByte},
        {"every byte value, scattered", scattered},
    };
  }();
  return inputs;
}

const Bytes& InputNamed(std::string_view name) {
  const auto& inputs = Inputs();
  const auto it = std::find_if(inputs.begin(), inputs.end(), [&](const Input& i) { return i.name == name; });
  if (it != inputs.end()) return it->bytes;
  ADD_FAILURE() << "no input named " << name;
  return inputs.front().bytes;
}

TEST(SimdKernels, ScalarIsAvailableLastAndActiveIsFirst) {
  const auto all = Running();
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back(), &kScalar);
  EXPECT_EQ(&seq::simd::Active(), all.front());
  for (const Kernels* k : all) EXPECT_TRUE(k->supported()) << k->name;
}

// Tables are filled by member name, so one left out would be null and crash
// only when that kernel is first called; each set's static_assert stops the
// build first, and this checks the sets as they are offered, and the rules
// every set is compared with.
TEST(SimdKernels, EverySetFillsEveryKernel) {
  auto sets = Running();
  sets.push_back(&kRules);
  for (const Kernels* k : sets) {
    SCOPED_TRACE(k->name);
    EXPECT_NE(k->name, nullptr);
    EXPECT_NE(k->supported, nullptr);
    seq::simd::ForEachKernel([&](const auto& row) { EXPECT_NE(k->*row.member, nullptr) << row.name; });
    EXPECT_TRUE(seq::simd::Complete(*k));
  }
}

#if SEQ_SIMD_X86
// The compiler's own answer for a CPU feature, by its target name, read
// apart from cpu.h's reading of the registers; false in known when it has
// no line here (its test takes only a literal, so the names are listed).
bool CompilerSays(std::string_view feature, bool& known) {
  __builtin_cpu_init();
  const std::pair<std::string_view, bool> answers[] = {
      {"ssse3", __builtin_cpu_supports("ssse3") != 0},
      {"popcnt", __builtin_cpu_supports("popcnt") != 0},
      {"avx2", __builtin_cpu_supports("avx2") != 0},
      {"avx512f", __builtin_cpu_supports("avx512f") != 0},
      {"avx512bw", __builtin_cpu_supports("avx512bw") != 0},
      {"avx512vl", __builtin_cpu_supports("avx512vl") != 0},
      {"avx512vbmi", __builtin_cpu_supports("avx512vbmi") != 0},
      {"avx512vbmi2", __builtin_cpu_supports("avx512vbmi2") != 0},
  };
  for (const auto& [name, says] : answers)
    if (name == feature) return known = true, says;
  known = false;
  return false;
}

// Every set this CPU can run is offered, in the 32-bit build as natively:
// there nothing is vectorised unless a set is chosen at run time. A set runs
// when the compiler's test finds every feature its description names; the
// compiled sets are the described ones, in their order, then kScalar.
TEST(SimdKernels, OfferEverySetTheCpuRuns) {
  const auto compiled = kernel_sets::Compiled();
  ASSERT_EQ(compiled.size(), seq::simd::cpu::kSetCount + 1);
  EXPECT_EQ(compiled.back().kernels, &kScalar);
  for (std::size_t i = 0; i < seq::simd::cpu::kSetCount; ++i) {
    const auto& [name, features] = seq::simd::cpu::kSets[i];
    SCOPED_TRACE(std::string(name) + ": " + std::string(features));
    EXPECT_EQ(compiled[i].name(), name);
    bool runs = true;
    for (std::size_t at = 0; at <= features.size();) {
      const std::size_t comma = std::min(features.find(',', at), features.size());
      bool known = false;
      runs = CompilerSays(features.substr(at, comma - at), known) && runs;
      EXPECT_TRUE(known) << "no compiler test for " << features.substr(at, comma - at);
      at = comma + 1;
    }
    EXPECT_EQ(compiled[i].runs, runs);
    EXPECT_EQ(seq::simd::cpu::Runs(static_cast<seq::simd::cpu::Set>(i)), runs);
  }
}
#endif

using reference::NamesOf;

// Runs one output-writing kernel into a guarded buffer at the same alignment
// as the source; gives the n + kGuard bytes from the destination on.
template <class Run>
Bytes Guarded(std::size_t align, std::size_t n, Run run) {
  Bytes out(align + n + kGuard, kUntouched);
  run(out.data() + align);
  return Bytes(out.begin() + static_cast<std::ptrdiff_t>(align), out.end());
}

// The name tables' classes: the translation's tables fit them, and names
// with more classes, pair numbers or names than the tables hold are
// refused instead of being cut short.
TEST(SimdKernels, DeriveNameSetRefusesNamesItsTablesCannotHold) {
  for (const seq::CodonTable table : {seq::CodonTable::kStandard, seq::CodonTable::kOrf}) {
    auto copy = std::make_unique<seq::simd::NameSet>(*seq::NameTable(table));
    EXPECT_TRUE(seq::simd::DeriveNameSet(*copy));
  }
  auto names = std::make_unique<seq::simd::NameSet>();
  const auto derive = [&](auto nameOf) {
    for (std::size_t i = 0; i < seq::simd::kNibbleCodons; ++i) names->byNibbles[i] = nameOf(i);
    return seq::simd::DeriveNameSet(*names);
  };
  using seq::simd::NameBytes;
  // Nine classes at place 0 (nibbles 0..8 each alone), then at place 2.
  EXPECT_FALSE(derive([](std::size_t i) { return NameBytes{static_cast<char>('a' + std::min<std::size_t>(i >> 8, 8)), 'x', 'x', 0}; }));
  EXPECT_FALSE(derive([](std::size_t i) { return NameBytes{static_cast<char>('a' + std::min<std::size_t>(i & 15, 8)), 'x', 'x', 0}; }));
  // Sixteen classes at place 1 and two at place 2: 32 pair numbers.
  EXPECT_FALSE(derive([](std::size_t i) {
    return NameBytes{static_cast<char>('a' + (i >> 4 & 15)), static_cast<char>('a' + std::min<std::size_t>(i & 15, 1)), 'x', 0};
  }));
  // Eight classes at place 0 and 2 and six pair numbers: 48 names, over 42.
  EXPECT_FALSE(derive([](std::size_t i) {
    return NameBytes{static_cast<char>('a' + std::min<std::size_t>(i >> 8, 7)), static_cast<char>('a' + std::min<std::size_t>(i >> 4 & 15, 5)), 'x', 0};
  }));
  // Seven classes at place 0 and six pair numbers, 42 names: they fit.
  EXPECT_TRUE(derive([](std::size_t i) {
    return NameBytes{static_cast<char>('a' + std::min<std::size_t>(i >> 8, 6)), static_cast<char>('a' + std::min<std::size_t>(i >> 4 & 15, 5)), 'x', 0};
  }));
}

// Every kernel of every compiled set against the rules (kernel_rules.h) by
// the kernel comparison rule (kernel_oracle.h), the scalar set included, so
// that each vector set is held to something itself checked: one test a set
// and a kernel row, so a kernel given a row, or a set given a place in the
// library's list of compiled sets (seq::simd::Compiled), is compared with no
// test to add. A set this CPU lacks is skipped by name.
struct KernelCase {
  kernel_sets::Set set;
  const char* name;
  bool hasRule;  // kRules fills this row
  bool (*same)(const Kernels& k, const std::uint8_t* src, std::size_t n, std::size_t align, kernel_oracle::Outputs& o,
               const kernel_oracle::NameTables& names);
};

void PrintTo(const KernelCase& c, std::ostream* os) { *os << c.set.name() << " " << c.name; }

template <std::size_t I>
bool SameAsRules(const Kernels& k, const std::uint8_t* src, std::size_t n, std::size_t align, kernel_oracle::Outputs& o,
                 const kernel_oracle::NameTables& names) {
  return kernel_oracle::SameAsReference(std::get<I>(seq::simd::kKernelRows), kRules, k, src, n, align, o, names);
}

std::vector<KernelCase> KernelCases() {
  const auto rows = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<KernelCase, sizeof...(I)>{
        KernelCase{{}, std::get<I>(seq::simd::kKernelRows).name,
                   kRules.*std::get<I>(seq::simd::kKernelRows).member != nullptr, &SameAsRules<I>}...};
  }(std::make_index_sequence<seq::simd::kKernelCount>{});
  std::vector<KernelCase> cases;
  for (const kernel_sets::Set& set : kernel_sets::Compiled())
    for (KernelCase c : rows) {
      c.set = set;
      cases.push_back(c);
    }
  return cases;
}

class EveryKernel : public ::testing::TestWithParam<KernelCase> {
 protected:
  void SetUp() override {
    if (!GetParam().hasRule) GTEST_FAIL() << "no rule for " << GetParam().name << " in tests/common/kernel_rules.h";
    if (!GetParam().set.runs) GTEST_SKIP() << GetParam().set.Lacking();
  }
  const kernel_oracle::ReferenceNames referenceNames_{};
  const kernel_oracle::NameTables names_ = referenceNames_.Tables();
  kernel_oracle::Outputs o_;
};

// Every kind of input, at every start alignment 0..79 and every length
// 0..399; the scalar set, which reads a byte at a time, at alignments 0..7.
TEST_P(EveryKernel, FollowsTheRules) {
  const KernelCase& c = GetParam();
  const std::size_t aligns = c.set.kernels == &kScalar ? 8 : kMaxAlign;
  for (const Input& input : Inputs())
    for (std::size_t align = 0; align < aligns; ++align)
      for (std::size_t n = 0; n < kMaxLength; ++n)
        ASSERT_TRUE(c.same(*c.set.kernels, input.bytes.data() + align, n, align, o_, names_))
            << input.name << ", align " << align << " n " << n;
}

// Long inputs of one repeated letter, where per-lane counters would wrap if
// they were not summed in time, long random bytes and text, and long runs
// of single-base codes, some with high bits set, broken by an ambiguous
// code now and then; at lengths around the multiples of 255 vectors of 16
// and 32 bytes.
TEST_P(EveryKernel, FollowsTheRulesOnLongInputs) {
  constexpr std::size_t kLong = 70000;
  std::mt19937 rng(5);
  std::vector<std::pair<std::string, Bytes>> inputs;
  for (const char letter : {'A', 'c', 'G', 't', 'U', 'N'}) inputs.emplace_back(std::string("all ") + letter, Bytes(kLong, static_cast<std::uint8_t>(letter)));
  inputs.emplace_back("random bytes", testing_bytes::Random(rng, kLong));
  const Bytes text = Pick(rng, "ACGTUacgtuNn-");
  Bytes longText;
  while (longText.size() < kLong) longText.insert(longText.end(), text.begin(), text.end());
  inputs.emplace_back("text", longText);
  Bytes codes(kLong);
  for (std::uint8_t& b : codes) {
    const auto r = rng();
    b = static_cast<std::uint8_t>(r % 500 == 0 ? r % 256 : (1u << (r >> 9 & 3)) | (r % 7 == 0 ? r >> 12 & 0xF0 : 0));
  }
  inputs.emplace_back("codes", codes);
  const KernelCase& c = GetParam();
  for (const std::size_t n : {4079u, 4080u, 4081u, 4097u, 8159u, 8160u, 8161u, 8177u, 65535u, 70000u})
    for (const auto& [name, bytes] : inputs) ASSERT_TRUE(c.same(*c.set.kernels, bytes.data(), n, 0, o_, names_)) << name << ", n " << n;
  // Every codon of nibbles, under random high nibbles, and every codon of
  // the letters of each code, U and the gap, in either case, whole: so that
  // every entry of a name table is looked up.
  Bytes nibbles;
  for (std::size_t i = 0; i < seq::simd::kNibbleCodons; ++i)
    for (const std::size_t nibble : {i >> 8, i >> 4 & 15u, i & 15u}) nibbles.push_back(static_cast<std::uint8_t>(nibble | (rng() & 0xF0u)));
  ASSERT_TRUE(c.same(*c.set.kernels, nibbles.data(), nibbles.size(), 0, o_, names_)) << "every codon of nibbles";
  std::string letters(seq::kCodeToLetter + 1, 15);
  for (const char l : std::string(letters)) letters += static_cast<char>(l | 0x20);
  letters += "Uu-";
  Bytes codons;
  for (const char x : letters)
    for (const char y : letters)
      for (const char z : letters) codons.insert(codons.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(z)});
  ASSERT_TRUE(c.same(*c.set.kernels, codons.data(), codons.size(), 0, o_, names_)) << "every codon of letters";
}

INSTANTIATE_TEST_SUITE_P(SimdKernels, EveryKernel, ::testing::ValuesIn(KernelCases()),
                         [](const auto& p) { return std::string(p.param.set.name()) + "_" + p.param.name; });

// Sources that end exactly where their allocation ends, at every length and
// for every kind of input, so that under AddressSanitizer any read past the
// last byte faults.
TEST(SimdKernels, ReadNothingPastTheEnd) {
  const auto names = NamesOf(seq::CodonTable::kStandard);
  Bytes out(kMaxLength + kGuard);
  for (const Kernels* k : Running())
    for (const Input& input : Inputs())
      for (std::size_t n = 0; n < kMaxLength; ++n) {
        SCOPED_TRACE(std::string(k->name) + ", " + input.name + ", n " + std::to_string(n));
        const auto exact = std::make_unique<std::uint8_t[]>(n);
        std::copy(input.bytes.begin(), input.bytes.begin() + static_cast<std::ptrdiff_t>(n), exact.get());
        const std::uint8_t* src = exact.get();
        const kernel_call::Place place{out.data(), reinterpret_cast<char*>(out.data()), names.get()};
        seq::simd::ForEachKernel([&](const auto& row) { (void)kernel_call::Call(k->*row.member, src, n, place); });
      }
}

// A rejected letter at every position of every length, at every alignment in
// turn: the codes before it are written and nothing from it on. The rejected
// byte runs through every byte value the letter rule rejects.
TEST(SimdKernels, CharsToNumsStopsAtARejectedByteAnywhere) {
  Bytes rejected;
  for (int b = 0; b < 256; ++b)
    if (kernel_rules::CodeOf(b) == 0) rejected.push_back(static_cast<std::uint8_t>(b));
  const Bytes& letters = InputNamed("mixed case with N runs");  // all accepted
  for (const Kernels* k : Running()) {
    SCOPED_TRACE(k->name);
    Bytes src = letters;
    std::size_t round = 0;
    for (std::size_t n = 1; n < kMaxLength; ++n)
      for (std::size_t bad = 0; bad < n; ++bad, ++round) {
        const std::size_t align = round % kMaxAlign;
        const std::size_t at = align + bad;
        src[at] = rejected[round % rejected.size()];
        std::size_t stop = 0;
        const Bytes got = Guarded(align, n, [&](std::uint8_t* out) { stop = k->charsToNums(src.data() + align, n, out); });
        src[at] = letters[at];
        ASSERT_EQ(stop, bad) << "n " << n << " align " << align;
        for (std::size_t i = 0; i < n + kGuard; ++i)
          ASSERT_EQ(got[i], i < bad ? kernel_rules::kCode[letters[align + i]] : kUntouched)
              << "n " << n << " bad " << bad << " align " << align << " index " << i;
      }
  }
}

// A non-digit byte at every position of every length: the three codon
// numbers that hold it become markers, every other one stays a number.
TEST(SimdKernels, CodonNumbersMarkEveryTripletWithANonDigitByte) {
  const Bytes& codes = InputNamed("codes");  // single-base codes only
  const Bytes nonDigits = {0, 3, 15, 16, 17, 0x41, 0x7F, 0x80, 0xFF};
  for (const Kernels* k : Running()) {
    SCOPED_TRACE(k->name);
    Bytes src = codes;
    std::size_t round = 0;
    for (std::size_t n = 3; n < kMaxLength; ++n)
      for (std::size_t bad = 0; bad < n; ++bad, ++round) {
        const std::size_t align = round % kMaxAlign;
        const std::uint8_t b = nonDigits[round % nonDigits.size()];
        src[align + bad] = b;
        const Bytes got = Guarded(align, n, [&](std::uint8_t* out) { k->codonNumbers(src.data() + align, n, out); });
        src[align + bad] = codes[align + bad];
        for (std::size_t i = 0; i + 2 < n; ++i) {
          const bool holds = i <= bad && bad <= i + 2;
          const std::uint8_t first = i == bad ? b : codes[align + i];
          const unsigned want = holds ? first | seq::kCodonMarker : 0u;
          ASSERT_EQ(holds ? got[i] : got[i] & seq::kCodonMarker, want) << "n " << n << " bad " << bad << " index " << i;
        }
        ASSERT_EQ(Bytes(got.begin() + static_cast<std::ptrdiff_t>(n - 2), got.end()), Bytes(kGuard + 2, kUntouched));
      }
  }
}

}  // namespace
