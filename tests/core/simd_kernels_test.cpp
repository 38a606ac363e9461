#include "sequence/core/simd/kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <utility>

#include "bytes.h"
#include "tests/common/reference_names.h"
#include "sequence/core/alphabet.h"
#include "sequence/core/codon_numbers.h"
#include "sequence/core/codon_tables.h"
#include "sequence/core/simd/x86.h"
#include "sequence/core/translate.h"
#include "tests/common/kernel_call.h"
#include "tests/common/kernel_oracle.h"

namespace {

using seq::simd::Kernels;
using seq::simd::kScalar;
using testing_bytes::Bytes;

constexpr std::size_t kMaxAlign = 80, kMaxLength = 400, kGuard = 16;
constexpr std::uint8_t kUntouched = 0xEE;

std::vector<const Kernels*> AllAvailable() {
  std::size_t count = 0;
  const Kernels* const* list = seq::simd::Available(&count);
  return {list, list + count};
}

// The vector kernels only: each is compared with kScalar.
std::vector<const Kernels*> VectorKernels() {
  auto all = AllAvailable();
  all.pop_back();
  return all;
}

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
  const auto all = AllAvailable();
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back(), &kScalar);
  EXPECT_EQ(&seq::simd::Active(), all.front());
  for (const Kernels* k : all) EXPECT_TRUE(k->supported()) << k->name;
}

// Tables are filled by member name, so one left out would be null and crash
// only when that kernel is first called; each set's static_assert stops the
// build first, and this checks the sets as they are offered.
TEST(SimdKernels, EverySetFillsEveryKernel) {
  for (const Kernels* k : AllAvailable()) {
    SCOPED_TRACE(k->name);
    EXPECT_NE(k->name, nullptr);
    EXPECT_NE(k->supported, nullptr);
    seq::simd::ForEachKernel([&](const auto& row) { EXPECT_NE(k->*row.member, nullptr) << row.name; });
    EXPECT_TRUE(seq::simd::Complete(*k));
  }
}

#if SEQ_SIMD_X86
// Every set this CPU can run is offered, in the 32-bit build as natively:
// there nothing is vectorised unless a set is chosen at run time.
TEST(SimdKernels, OfferEverySetTheCpuRuns) {
  const auto all = AllAvailable();
  const auto offered = [&](const Kernels& k) { return std::find(all.begin(), all.end(), &k) != all.end(); };
  __builtin_cpu_init();
  EXPECT_EQ(offered(seq::simd::kSsse3), __builtin_cpu_supports("ssse3") != 0);
  EXPECT_EQ(offered(seq::simd::kAvx2), __builtin_cpu_supports("avx2") != 0);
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

bool SameCounts(const seq::BaseCounts& a, const seq::BaseCounts& b) {
  return a.a == b.a && a.c == b.c && a.g == b.g && a.t == b.t && a.other == b.other;
}

// Calls check(k, src, n, align) for every vector kernel, on every kind of
// input, at every start alignment 0..79 and every length 0..399; check
// compares k with the scalar reference and returns false on a difference.
template <class Check>
void EveryAlignmentAndLength(Check check) {
  for (const Kernels* k : VectorKernels())
    for (const Input& input : Inputs())
      for (std::size_t align = 0; align < kMaxAlign; ++align)
        for (std::size_t n = 0; n < kMaxLength; ++n)
          ASSERT_TRUE(check(*k, input.bytes.data() + align, n, align))
              << k->name << ", " << input.name << ", align " << align << " n " << n;
}

// Every kernel of kKernelRows against the scalar reference by the kernel
// comparison rule (tests/common/kernel_oracle.h): one test a kernel, so a
// kernel given a row is compared with no test to add.
struct KernelCase {
  const char* name;
  bool (*same)(const Kernels& k, const std::uint8_t* src, std::size_t n, std::size_t align, kernel_oracle::Outputs& o,
               const kernel_oracle::NameTables& names);
};

void PrintTo(const KernelCase& c, std::ostream* os) { *os << c.name; }

template <std::size_t I>
bool SameAsScalar(const Kernels& k, const std::uint8_t* src, std::size_t n, std::size_t align, kernel_oracle::Outputs& o,
                  const kernel_oracle::NameTables& names) {
  return kernel_oracle::SameAsReference(std::get<I>(seq::simd::kKernelRows), kScalar, k, src, n, align, o, names);
}

constexpr auto kKernelCases = []<std::size_t... I>(std::index_sequence<I...>) {
  return std::array<KernelCase, sizeof...(I)>{KernelCase{std::get<I>(seq::simd::kKernelRows).name, &SameAsScalar<I>}...};
}(std::make_index_sequence<seq::simd::kKernelCount>{});

class EveryKernel : public ::testing::TestWithParam<KernelCase> {};

TEST_P(EveryKernel, EqualsScalar) {
  const kernel_oracle::ReferenceNames referenceNames;
  const kernel_oracle::NameTables names = referenceNames.Tables();
  kernel_oracle::Outputs o;
  EveryAlignmentAndLength([&](const Kernels& k, const std::uint8_t* src, std::size_t n, std::size_t align) {
    return GetParam().same(k, src, n, align, o, names);
  });
}

INSTANTIATE_TEST_SUITE_P(SimdKernels, EveryKernel, ::testing::ValuesIn(kKernelCases),
                         [](const auto& p) { return std::string(p.param.name); });

// charsToNums also leaves every byte from its stopping place untouched: the
// same stopping place, the same codes before it, nothing written after.
TEST(SimdKernels, CharsToNumsEqualsScalar) {
  kernel_oracle::Outputs o;
  EveryAlignmentAndLength([&](const Kernels& k, const std::uint8_t* src, std::size_t n, std::size_t align) {
    o.Reset(align, n);
    const std::size_t want = kScalar.charsToNums(src, n, o.want());
    const std::size_t got = k.charsToNums(src, n, o.got());
    return got == want && o.SameWithGuard();
  });
}

// n / 3 codons from every alignment: the scalar kernel names each codon by
// its nibbles, and every vector kernel writes the same 3 * codons bytes and
// nothing after them.
TEST(SimdKernels, CodonNamesEqualScalar) {
  const auto standard = NamesOf(seq::CodonTable::kStandard), orf = NamesOf(seq::CodonTable::kOrf);
  for (const Input& input : Inputs())
    for (std::size_t align = 0; align < kMaxAlign; ++align)
      for (std::size_t n = 0; n < kMaxLength; ++n) {
        const std::uint8_t* src = input.bytes.data() + align;
        const std::size_t codons = n / 3;
        const auto* names = (align & 1) != 0 ? orf.get() : standard.get();
        const Bytes want = Guarded(align, 3 * codons, [&](std::uint8_t* out) {
          kScalar.codonNames(src, codons, names, reinterpret_cast<char*>(out));
        });
        for (std::size_t c = 0; c < codons; ++c)
          ASSERT_TRUE(std::equal(want.begin() + static_cast<std::ptrdiff_t>(3 * c),
                                 want.begin() + static_cast<std::ptrdiff_t>(3 * c + 3),
                                 names->byNibbles[seq::NibbleIndex(src[3 * c], src[3 * c + 1], src[3 * c + 2])].begin()))
              << input.name << ", align " << align << " codon " << c;
        for (const Kernels* k : VectorKernels()) {
          const Bytes got = Guarded(align, 3 * codons, [&](std::uint8_t* out) {
            k->codonNames(src, codons, names, reinterpret_cast<char*>(out));
          });
          ASSERT_EQ(got, want) << k->name << ", " << input.name << ", align " << align << " n " << n;
        }
      }
}

// Sources that end exactly where their allocation ends, at every length and
// for every kind of input, so that under AddressSanitizer any read past the
// last byte faults.
TEST(SimdKernels, ReadNothingPastTheEnd) {
  const auto names = NamesOf(seq::CodonTable::kStandard);
  Bytes out(kMaxLength + kGuard);
  for (const Kernels* k : AllAvailable())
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

// Long inputs of one repeated letter, where per-lane counters would wrap if
// they were not summed in time, and long random text, at lengths around the
// multiples of 255 vectors of 16 and 32 bytes; and long runs of single-base
// codes, some with high bits set, broken by an ambiguous code now and then,
// for the codon names of long inputs.
TEST(SimdKernels, EqualScalarOnLongInputs) {
  std::mt19937 rng(5);
  const Bytes random = testing_bytes::Random(rng, 70000);
  const Bytes text = Pick(rng, "ACGTUacgtuNn-"), longText = [&] {
    Bytes out;
    while (out.size() < 70000) out.insert(out.end(), text.begin(), text.end());
    return out;
  }();
  const Bytes codes = [&] {
    Bytes out(70000);
    for (std::uint8_t& b : out) {
      const auto r = rng();
      b = static_cast<std::uint8_t>(r % 500 == 0 ? r % 256 : (1u << (r >> 9 & 3)) | (r % 7 == 0 ? r >> 12 & 0xF0 : 0));
    }
    return out;
  }();
  const auto standard = NamesOf(seq::CodonTable::kStandard), orf = NamesOf(seq::CodonTable::kOrf);
  for (const Kernels* k : VectorKernels()) {
    SCOPED_TRACE(k->name);
    for (const std::size_t n : {4079u, 4080u, 4081u, 4097u, 8159u, 8160u, 8161u, 8177u, 65535u, 70000u}) {
      for (const char letter : {'A', 'c', 'G', 't', 'U', 'N'}) {
        const Bytes same(n, static_cast<std::uint8_t>(letter));
        ASSERT_TRUE(SameCounts(k->countBases(same.data(), n), kScalar.countBases(same.data(), n)))
            << "n " << n << " letter " << letter;
      }
      for (const Bytes* input : {&random, &longText, &codes}) {
        const std::uint8_t* src = input->data();
        for (const auto* names : {standard.get(), orf.get()}) {
          Bytes wantNames(n), gotNames(n);
          k->codonNames(src, n / 3, names, reinterpret_cast<char*>(gotNames.data()));
          kScalar.codonNames(src, n / 3, names, reinterpret_cast<char*>(wantNames.data()));
          ASSERT_EQ(gotNames, wantNames) << "n " << n;
        }
        ASSERT_TRUE(SameCounts(k->countBases(src, n), kScalar.countBases(src, n))) << "n " << n;
        Bytes want(n), got(n);
        ASSERT_EQ(k->dnaFilter(src, n, got.data()), kScalar.dnaFilter(src, n, want.data())) << "n " << n;
        ASSERT_EQ(k->letterFilter(src, n, got.data()), kScalar.letterFilter(src, n, want.data())) << "n " << n;
        ASSERT_EQ(k->charsToNums(src, n, got.data()), kScalar.charsToNums(src, n, want.data())) << "n " << n;
        k->codonNumbers(src, n, got.data());
        kScalar.codonNumbers(src, n, want.data());
        ASSERT_EQ(got, want) << "n " << n;
      }
    }
  }
}

// A rejected letter at every position of every length, at every alignment in
// turn: the codes before it are written and nothing from it on. The rejected
// byte runs through every byte value the letter rule rejects.
TEST(SimdKernels, CharsToNumsStopsAtARejectedByteAnywhere) {
  Bytes rejected;
  for (int b = 0; b < 256; ++b)
    if (seq::LetterToCode(b) == 0) rejected.push_back(static_cast<std::uint8_t>(b));
  const Bytes& letters = InputNamed("mixed case with N runs");  // all accepted
  for (const Kernels* k : AllAvailable()) {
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
          ASSERT_EQ(got[i], i < bad ? seq::kByteToCode[letters[align + i]] : kUntouched)
              << "n " << n << " bad " << bad << " align " << align << " index " << i;
      }
  }
}

// A non-digit byte at every position of every length: the three codon
// numbers that hold it become markers, every other one stays a number.
TEST(SimdKernels, CodonNumbersMarkEveryTripletWithANonDigitByte) {
  const Bytes& codes = InputNamed("codes");  // single-base codes only
  const Bytes nonDigits = {0, 3, 15, 16, 17, 0x41, 0x7F, 0x80, 0xFF};
  for (const Kernels* k : AllAvailable()) {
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
