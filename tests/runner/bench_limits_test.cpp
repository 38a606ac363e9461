// The bench's documented limits and inputs: the sizes --sizes takes, at the
// largest and one past it, duplicates run once; each input kind as its
// description says; a target met by a case exactly at its limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "runner/bench/inputs.h"
#include "runner/bench/options.h"
#include "runner/bench/targets.h"
#include "runner/failure.h"
#include "sequence/core/alphabet.h"
#include "sequence/method_table.h"

namespace runner::bench {
namespace {

// The sizes of `--sizes LIST`, or the message refusing them.
struct Sizes {
  std::vector<std::size_t> sizes;
  std::string error;
};
Sizes SizesOf(const std::string& list) {
  try {
    return {ParseOptions({"--sizes", list}).sizes, ""};
  } catch (const runner::Failure& f) {
    return {{}, f.message};
  }
}

TEST(BenchLimits, SizesFromOneByteToTheLargestDocumented) {
  const struct {
    const char* list;
    std::vector<std::size_t> sizes;  // empty: refused
  } cases[] = {
      {"1", {1}},
      {"256M", {kMaxSize}},
      {"262144K", {kMaxSize}},
      {"268435456", {kMaxSize}},
      {"257M", {}},
      {"262145K", {}},
      {"268435457", {}},
      {"0", {}},
  };
  for (const auto& c : cases) {
    const Sizes got = SizesOf(c.list);
    EXPECT_EQ(got.sizes, c.sizes) << c.list;
    if (c.sizes.empty() && std::string(c.list) != "0") {
      const std::string refusal = std::string("--sizes: ") + c.list + " is out of range (1 byte to 256M)";
      EXPECT_EQ(got.error.substr(0, refusal.size()), refusal);
    }
  }
  // The largest size is the one the usage names.
  EXPECT_NE(Usage().find("up to " + SizeOption(kMaxSize)), std::string::npos);
}

// A size given twice, in any spelling, runs once; sizes run smallest first.
TEST(BenchLimits, SizesRunOnceEachInOrder) {
  EXPECT_EQ(SizesOf("4K,1,4096,1,256").sizes, (std::vector<std::size_t>{1, 256, 4096}));
  EXPECT_EQ(SizesOf("1M,1024K,1048576").sizes, (std::vector<std::size_t>{kMiB}));
}

// What each kind of input holds, from its description: the bases and their
// case, the share of IUPAC letters and gaps, the share of N, the layout.
struct Made {
  std::string text, codes;
};
Made MakeBoth(InputKind kind, std::size_t n, std::uint32_t seed = 1) {
  Input text(n), codes(n);
  MakeInput(kind, false, seed, text);
  MakeInput(kind, true, seed, codes);
  return {std::string(text.bytes(), n), std::string(codes.bytes(), n)};
}

double ShareOf(const std::string& s, const char* letters) {
  const auto n = std::count_if(s.begin(), s.end(), [&](char c) { return std::strchr(letters, c) != nullptr; });
  return static_cast<double>(n) / static_cast<double>(s.size());
}

TEST(BenchLimits, EachInputKindIsAsDescribed) {
  constexpr std::size_t kN = 1 << 20;
  const Made acgt = MakeBoth(InputKind::kAcgt, kN);
  EXPECT_EQ(ShareOf(acgt.text, "ACGT"), 1.0);
  for (char b : {'A', 'C', 'G', 'T'}) EXPECT_NEAR(ShareOf(acgt.text, std::string(1, b).c_str()), 0.25, 0.01) << b;
  EXPECT_EQ(ShareOf(MakeBoth(InputKind::kLower, kN).text, "acgt"), 1.0);

  // A 20th of the positions drawn at random, a few twice, each given an
  // ambiguity letter or a gap: 1 - e^-0.05 of the text, about 4.9%, and
  // every one of the twelve; the rest ACGT.
  const Made iupac = MakeBoth(InputKind::kIupac, kN);
  EXPECT_EQ(ShareOf(iupac.text, "ACGTRYSWKMBDHVN-"), 1.0);
  EXPECT_NEAR(ShareOf(iupac.text, "RYSWKMBDHVN-"), 1 - std::exp(-0.05), 0.001);
  for (const char c : std::string("RYSWKMBDHVN-"))
    EXPECT_NEAR(ShareOf(iupac.text, std::string(1, c).c_str()), (1 - std::exp(-0.05)) / 12, 0.001) << c;

  // About 30% in runs of N.
  const Made nRich = MakeBoth(InputKind::kNRich, 16 << 20);
  EXPECT_NEAR(ShareOf(nRich.text, "N"), 0.30, 0.10);
  EXPECT_EQ(ShareOf(nRich.text, "ACGTN"), 1.0);

  // FASTA: a header line, then lines of 60 bases.
  const std::string fasta = MakeBoth(InputKind::kFasta, 4096).text;
  ASSERT_EQ(fasta[0], '>');
  std::size_t line = fasta.find('\n') + 1;
  for (std::size_t next; (next = fasta.find('\n', line)) != std::string::npos; line = next + 1) {
    EXPECT_EQ(next - line, 60u);
    EXPECT_EQ(ShareOf(fasta.substr(line, next - line), "ACGT"), 1.0);
  }
  // GenBank: the number of the line's first base in nine columns, then six
  // groups of ten lower-case bases, each after a space.
  const std::string genbank = MakeBoth(InputKind::kGenbank, 4096).text;
  std::size_t first = 1;
  for (std::size_t at = 0; at + 76 <= genbank.size(); at += 76, first += 60) {
    char number[16];
    std::snprintf(number, sizeof number, "%9zu", first);
    EXPECT_EQ(genbank.substr(at, 9), number);
    for (std::size_t g = 0; g < 6; ++g) {
      EXPECT_EQ(genbank[at + 9 + 11 * g], ' ');
      EXPECT_EQ(ShareOf(genbank.substr(at + 10 + 11 * g, 10), "acgt"), 1.0);
    }
    EXPECT_EQ(genbank[at + 75], '\n');
  }

  // Base codes are the codes of the same letters, and a seed gives the same
  // bytes again.
  for (const Made* m : {&acgt, &iupac}) {
    ASSERT_EQ(m->codes.size(), m->text.size());
    for (std::size_t i = 0; i < m->text.size(); i += 97)
      ASSERT_EQ(static_cast<unsigned char>(m->codes[i]), seq::LetterToCode(static_cast<unsigned char>(m->text[i])));
  }
  EXPECT_EQ(MakeBoth(InputKind::kIupac, 4096, 7).text, MakeBoth(InputKind::kIupac, 4096, 7).text);
  EXPECT_NE(MakeBoth(InputKind::kIupac, 4096, 7).text, MakeBoth(InputKind::kIupac, 4096, 8).text);
}

// Every target, with the limits of every kernel set: a case exactly at its
// limit is met, one just above it is missed.
TEST(BenchLimits, ATargetIsMetUpToItsLimitIncluded) {
  for (std::size_t t = 0; t < kTargetCount; ++t) {
    const Target& target = kTargets[t];
    const gelvo::MethodInfo* info = nullptr;
    for (const gelvo::MethodInfo& m : gelvo::kMethods)
      if (info == nullptr && FindProfile(m.name) != nullptr && target.applies(*FindProfile(m.name))) info = &m;
    ASSERT_NE(info, nullptr) << target.name;
    Method method;
    method.name = std::string(info->name);
    method.profile = FindProfile(info->name);
    for (std::size_t s = 0; s <= static_cast<std::size_t>(KernelSet::kScalar); ++s) {
      const KernelSet set = static_cast<KernelSet>(s);
      const double limit = LimitFor(target, set);
      for (const double over : {1.0, 1.0 + 1e-9}) {
        Row r;
        r.method = &method;
        r.kind = target.kind == KindOf::kAcgt ? "acgt" : target.kind == KindOf::kIupac ? "iupac" : "lower";
        r.size = std::max<std::size_t>(target.minSize, 1);
        r.mode = target.mode == ModeOf::kFresh ? Mode::kFresh : Mode::kWarm;
        r.seconds = limit * over;
        r.memcpySeconds = r.floorSeconds = 1;
        std::vector<Row> rows{r};
        Row base = r;  // the row it is set against, where that is another row
        base.seconds = 1;
        if (target.against == Against::kAcgt) base.kind = "acgt";
        if (target.against == Against::k16MiB) base.size = 16 * kMiB;
        if (target.against == Against::kAcgt || target.against == Against::k16MiB) rows.push_back(base);
        int cases = 0, met = 0;
        for (const Check& c : CheckTargets(rows, set))
          if (c.target == &target && c.method == &method) cases += c.cases, met += c.met;
        const std::string where = std::string(target.name) + " on " + method.name + " with " + std::string(KernelSetName(set));
        EXPECT_EQ(cases, 1) << where;
        EXPECT_EQ(met, over == 1.0 ? 1 : 0) << where << " at " << over << "x its limit";
      }
    }
  }
}

// A target is checked once for each method, over all of that method's rows
// it takes: its cases counted, those met counted, the worst case named (the
// first, of equal ones).
TEST(BenchLimits, ATargetIsCheckedOncePerMethodOverItsRows) {
  const Target* target = nullptr;
  for (std::size_t t = 0; t < kTargetCount; ++t)
    if (std::string(kTargets[t].methods) == "byte for byte, filters") target = &kTargets[t];
  ASSERT_NE(target, nullptr);
  Method reverse, complement;
  reverse.name = "Gelvo_toReverse";
  reverse.profile = FindProfile(reverse.name);
  complement.name = "Gelvo_toComplement";
  complement.profile = FindProfile(complement.name);
  ASSERT_NE(reverse.profile, nullptr);
  ASSERT_NE(complement.profile, nullptr);
  const double limit = LimitFor(*target, KernelSet::kScalar);
  const auto row = [](const Method& m, std::size_t size, double seconds) {
    Row r;
    r.method = &m;
    r.kind = "acgt";
    r.size = size;
    r.mode = Mode::kWarm;
    r.seconds = seconds;
    r.memcpySeconds = r.floorSeconds = 1;
    return r;
  };
  // The worst case is the first of the largest values.
  const std::vector<Row> rows{row(reverse, kKiB, limit * 3), row(complement, kKiB, limit * 2),
                              row(reverse, 4 * kKiB, limit / 2), row(reverse, 16 * kKiB, limit * 3)};
  std::vector<Check> checks;
  for (const Check& c : CheckTargets(rows, KernelSet::kScalar))
    if (c.target == target) checks.push_back(c);
  ASSERT_EQ(checks.size(), 2u);
  EXPECT_EQ(checks[0].method, &reverse);
  EXPECT_EQ(checks[0].cases, 3);
  EXPECT_EQ(checks[0].met, 1);
  EXPECT_EQ(checks[0].where, "acgt 1 KiB warm");
  EXPECT_DOUBLE_EQ(checks[0].value, limit * 3);
  EXPECT_EQ(checks[1].method, &complement);
  EXPECT_EQ(checks[1].cases, 1);
  EXPECT_EQ(checks[1].met, 0);
  EXPECT_EQ(checks[1].where, "acgt 1 KiB warm");
  // A method whose calls all timed 0 (a batch within one clock tick) still
  // has its worst case named, its first.
  const std::vector<Row> instant{row(reverse, 4 * kKiB, 0), row(reverse, 16 * kKiB, 0)};
  checks.clear();
  for (const Check& c : CheckTargets(instant, KernelSet::kScalar))
    if (c.target == target) checks.push_back(c);
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0].met, 2);
  EXPECT_EQ(checks[0].where, "acgt 4 KiB warm") << "the worst of times of 0 is the first";
}

}  // namespace
}  // namespace runner::bench
