// Which kernel set the bench finds a library runs, and the limits it then
// holds the library to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "runner/bench/options.h"
#include "runner/bench/targets.h"
#include "runner/plugin_profile.h"
#include "sequence/core/simd/kernels.h"

namespace runner::bench {
namespace {

constexpr std::size_t kScalarAt = static_cast<std::size_t>(KernelSet::kScalar);

KernelSet Set(std::size_t i) { return static_cast<KernelSet>(i); }
std::string Name(std::size_t i) { return std::string(KernelSetName(Set(i))); }

// On a CPU that runs every vector set, none, or each one alone, under any
// folder and extension: the shipped library runs the best set the CPU has,
// and so does a name that ends in no set's (nor in a set's name without
// its "_"); a build capped at a set runs the best the CPU has of that one
// and those below.
TEST(BenchTargets, ALibraryRunsTheBestSetItsNameAndTheCpuAllow) {
  const std::uint32_t every = (std::uint32_t{1} << kScalarAt) - 1;
  std::vector<std::uint32_t> cpus{every, 0};
  for (std::size_t i = 0; i < kScalarAt; ++i) cpus.push_back(std::uint32_t{1} << i);
  const auto bestFrom = [](std::uint32_t runs, std::size_t from) {
    while (from < kScalarAt && ((runs >> from) & 1u) == 0) ++from;
    return Set(from);
  };
  for (const std::uint32_t runs : cpus) {
    for (const std::string& path : std::vector<std::string>{"GelvoPlugIn_001.dll", "out/win32/sequence/GelvoPlugIn_001.dll",
                                   "C:\\plug-ins\\GelvoPlugIn_001.DLL", "GelvoPlugIn_001.so", "GelvoPlugIn_001_avx.dll",
                                   "GelvoPlugIn_001" + Name(kScalarAt) + ".dll", "_" + Name(0), "noextension"})
      EXPECT_EQ(KernelSetOf(path, runs), bestFrom(runs, 0)) << path << " on " << runs;
    for (std::size_t i = 0; i <= kScalarAt; ++i)
      for (const char* folder : {"", "out/win32/sequence/", "C:\\x.y\\"}) {
        const std::string path = std::string(folder) + "GelvoPlugIn_001_" + Name(i) + ".dll";
        EXPECT_EQ(KernelSetOf(path, runs), bestFrom(runs, i)) << path << " on " << runs;
      }
  }
}

// The runner's view of this CPU is the library's own choice: the best set
// the library finds it runs, capped as the name says.
TEST(BenchTargets, TheRunnersViewOfThisCpuIsTheLibrarysChoice) {
  std::size_t available = 0, compiled = 0;
  const seq::simd::Kernels* const* runs = seq::simd::Available(&available);
  const seq::simd::Kernels* const* sets = seq::simd::Compiled(&compiled);
  ASSERT_EQ(KernelSetName(KernelSetOf("GelvoPlugIn_001.dll")), runs[0]->name);
  for (std::size_t i = 0; i < compiled; ++i) {
    std::size_t at = 0;  // the best set the library runs of sets[i] and those below
    while (at < available && std::find(sets, sets + i, runs[at]) != sets + i) ++at;
    const std::string path = std::string("GelvoPlugIn_001_") + sets[i]->name + ".dll";
    EXPECT_EQ(KernelSetName(KernelSetOf(path)), runs[at]->name) << path;
  }
  EXPECT_EQ(KernelSetName(KernelSet::kScalar), sets[compiled - 1]->name);
}

TEST(BenchTargets, EveryVectorSetHasItsOwnLimits) {
  for (std::size_t i = 0; i < kScalarAt; ++i) {
    bool found = false;
    for (std::size_t k = 0; k < kSetLimitCount; ++k) found = found || kSetLimits[k].set == Set(i);
    EXPECT_TRUE(found) << Name(i);
  }
  // A target with limits by set takes the set's, one without keeps its own
  // on every set, and the scalar set, which has none, takes the target's.
  const struct {
    const char* name;
    const char* methods;
    KernelSet set;
    double limit;
  } cases[] = {
      {"16 KiB iupac, x acgt", "every method", KernelSet::avx2, 1.1},
      {"16 KiB iupac, x acgt", "every method", KernelSet::ssse3, 1.2},
      {"16 KiB iupac, x acgt", "every method", KernelSet::kScalar, 1.2},
      {"warm 1 to 64 KiB, x floor", "codon names", KernelSet::avx512, 1.5},
      {"warm 1 to 64 KiB, x floor", "codon names", KernelSet::avx2, 2.2},
      {"warm 1 to 64 KiB, x floor", "codon names", KernelSet::kScalar, 2.0},
      {"1 to 256 B, x floor", "every method", KernelSet::ssse3, 1.6},
      {"1 to 256 B, x floor", "every method", KernelSet::kScalar, 1.3},
      {"256 B, x floor", "every method", KernelSet::kScalar, 1.4},
      {"warm 1 MiB up, x memcpy", "codes to codon names", KernelSet::avx512, 3.0},
      {"warm 1 MiB up, x memcpy", "codes to codon names", KernelSet::ssse3, 3.0},
  };
  for (const auto& c : cases) {
    const Target* target = nullptr;
    for (std::size_t t = 0; t < kTargetCount; ++t)
      if (std::string(kTargets[t].name) == c.name && std::string(kTargets[t].methods) == c.methods) target = &kTargets[t];
    ASSERT_NE(target, nullptr) << c.name << ", " << c.methods;
    EXPECT_EQ(LimitFor(*target, c.set), c.limit) << c.name << ", " << c.methods << ", " << KernelSetName(c.set);
  }
}

// The targets the bench holds the DLL to, written out here on their own, so
// that a limit changed or two columns swapped in the table is a deliberate
// edit of both: each target's name, the methods it takes in words, its
// sizes, mode, kind, what it is set against and its limit (or the kernel
// set's limit it takes), then each set's limits, in the order they print.
TEST(BenchTargets, TheTargetsAreTheDocumentedOnes) {
  constexpr std::size_t kAll = ~std::size_t{0};
  const struct {
    const char* name;
    const char* methods;
    std::size_t minSize, maxSize;
    ModeOf mode;
    KindOf kind;
    Against against;
    double limit;
    double SetLimits::*bySet;
  } documented[] = {
      {"warm 1 MiB up, x memcpy", "byte for byte, codes to codon numbers", kMiB, kAll, ModeOf::kWarmest,
       KindOf::kAcgt, Against::kMemcpy, 2.1, nullptr},
      {"warm 1 MiB up, x memcpy", "codes to codon names", kMiB, kAll, ModeOf::kWarmest, KindOf::kAcgt,
       Against::kMemcpy, 3.0, nullptr},
      {"warm 1 MiB up, x memcpy", "text to codon numbers", kMiB, kAll, ModeOf::kWarmest, KindOf::kAcgt,
       Against::kMemcpy, 2.6, nullptr},
      {"warm 1 MiB up, x memcpy", "text to codon names", kMiB, kAll, ModeOf::kWarmest, KindOf::kAcgt,
       Against::kMemcpy, 3.3, nullptr},
      {"fresh 1 MiB up, x floor", "every method", kMiB, kAll, ModeOf::kFresh, KindOf::kAcgt, Against::kFloor, 1.15,
       nullptr},
      {"fresh 1 MiB up, other input x acgt", "every method", kMiB, kAll, ModeOf::kFresh, KindOf::kNotAcgt,
       Against::kAcgt, 1.15, nullptr},
      {"64 MiB, x 16 MiB", "every method", 64 * kMiB, 64 * kMiB, ModeOf::kAny, KindOf::kAcgt, Against::k16MiB, 4.5,
       nullptr},
      {"1 to 256 B, x floor", "every method", 0, 256, ModeOf::kAny, KindOf::kAcgt, Against::kFloor, 1.3,
       &SetLimits::at256},
      {"256 B, x floor", "every method", 256, 256, ModeOf::kAny, KindOf::kAcgt, Against::kFloor, 1.4,
       &SetLimits::at256},
      {"warm 1 to 64 KiB, x floor", "byte for byte, filters", kKiB, 64 * kKiB, ModeOf::kWarmest, KindOf::kAcgt,
       Against::kFloor, 1.3, &SetLimits::bytes},
      {"warm 1 to 64 KiB, x floor", "codon numbers", kKiB, 64 * kKiB, ModeOf::kWarmest, KindOf::kAcgt,
       Against::kFloor, 1.6, &SetLimits::numbers},
      {"warm 1 to 64 KiB, x floor", "codon names", kKiB, 64 * kKiB, ModeOf::kWarmest, KindOf::kAcgt,
       Against::kFloor, 2.0, &SetLimits::names},
      {"16 KiB iupac, x acgt", "every method", 16 * kKiB, 16 * kKiB, ModeOf::kAny, KindOf::kIupac, Against::kAcgt,
       1.2, &SetLimits::iupac},
  };
  ASSERT_EQ(kTargetCount, std::size(documented));
  for (std::size_t i = 0; i < kTargetCount; ++i) {
    const Target& t = kTargets[i];
    const auto& d = documented[i];
    const std::string at = "target " + std::to_string(i) + ", " + d.name + ", " + d.methods;
    EXPECT_EQ(std::string(t.name), d.name) << at;
    EXPECT_EQ(std::string(t.methods), d.methods) << at;
    EXPECT_EQ(t.minSize, d.minSize) << at;
    EXPECT_EQ(t.maxSize, d.maxSize) << at;
    EXPECT_EQ(t.mode, d.mode) << at;
    EXPECT_EQ(t.kind, d.kind) << at;
    EXPECT_EQ(t.against, d.against) << at;
    EXPECT_EQ(t.limit, d.limit) << at;
    EXPECT_TRUE(t.bySet == d.bySet) << at;
  }
  // By the set: bytes, numbers, names, up to 256 B, IUPAC.
  const SetLimits bySet[] = {
      {KernelSet::avx512, 1.15, 1.4, 1.5, 1.3, 1.1},
      {KernelSet::avx2, 1.2, 1.6, 2.2, 1.4, 1.1},
      {KernelSet::ssse3, 1.5, 2.2, 3.0, 1.6, 1.2},
  };
  ASSERT_EQ(kSetLimitCount, std::size(bySet));
  for (std::size_t i = 0; i < kSetLimitCount; ++i) {
    const SetLimits& s = kSetLimits[i];
    const std::string at(KernelSetName(bySet[i].set));
    EXPECT_EQ(s.set, bySet[i].set) << at;
    EXPECT_EQ(s.bytes, bySet[i].bytes) << at;
    EXPECT_EQ(s.numbers, bySet[i].numbers) << at;
    EXPECT_EQ(s.names, bySet[i].names) << at;
    EXPECT_EQ(s.at256, bySet[i].at256) << at;
    EXPECT_EQ(s.iupac, bySet[i].iupac) << at;
  }
}

// Each target's methods, in words, are the sequence plug-in's methods it
// takes (by what they read and give), the String methods being all of these.
TEST(BenchTargets, EachTargetTakesTheMethodsItsWordsSay) {
  const std::vector<std::string> filters{"DNASequenceFilter", "VyrSequenceFilter"};
  const std::vector<std::string> bytes{"Gelvo_SeqNumsToStr", "Gelvo_SeqStrToNums", "Gelvo_toComplement",
                                       "Gelvo_toReverse", "Gelvo_toRevComplement"};
  const std::vector<std::string> codesToNumbers{"Gelvo3_SeqNumsToNumber3s", "Gelvo3_SeqNumToNum3Separated"};
  const std::vector<std::string> textToNumbers{"Gelvo3_SeqStrToNumber3s"};
  const std::vector<std::string> codesToNames{"Gelvo3_SeqNumsToAmi", "Gelvo3_SeqNumsToAmiORF"};
  const std::vector<std::string> textToNames{"Gelvo3_SeqStrToAmi", "Gelvo3_SeqStrToAmiORF"};
  const auto join = [](std::initializer_list<const std::vector<std::string>*> parts) {
    std::vector<std::string> all;
    for (const auto* p : parts) all.insert(all.end(), p->begin(), p->end());
    std::sort(all.begin(), all.end());
    return all;
  };
  const auto every = join({&filters, &bytes, &codesToNumbers, &textToNumbers, &codesToNames, &textToNames});
  EXPECT_EQ(every.size(), StringResultCount());
  const struct {
    const char* methods;
    std::vector<std::string> names;
  } cases[] = {
      {"byte for byte, codes to codon numbers", join({&filters, &bytes, &codesToNumbers})},
      {"codes to codon names", join({&codesToNames})},
      {"text to codon numbers", join({&textToNumbers})},
      {"text to codon names", join({&textToNames})},
      {"every method", every},
      {"byte for byte, filters", join({&filters, &bytes})},
      {"codon numbers", join({&codesToNumbers, &textToNumbers})},
      {"codon names", join({&codesToNames, &textToNames})},
  };
  for (const auto& c : cases) {
    const Target* target = nullptr;
    for (std::size_t t = 0; t < kTargetCount; ++t)
      if (std::string(kTargets[t].methods) == c.methods) target = &kTargets[t];
    ASSERT_NE(target, nullptr) << c.methods;
    std::vector<std::string> taken;
    for (const std::string& name : every) {
      const MethodProfile* profile = FindProfile(name);
      ASSERT_NE(profile, nullptr) << name;
      if (target->applies(*profile)) taken.push_back(name);
    }
    EXPECT_EQ(taken, c.names) << c.methods;
  }
}

}  // namespace
}  // namespace runner::bench
