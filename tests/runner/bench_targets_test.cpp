// Which kernel set the bench finds a library runs, and the limits it then
// holds the library to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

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
  // A target with limits by set takes the set's, one without keeps its own.
  for (std::size_t t = 0; t < kTargetCount; ++t)
    for (std::size_t k = 0; k < kSetLimitCount; ++k) {
      const Target& target = kTargets[t];
      const double want = target.bySet != nullptr ? kSetLimits[k].*target.bySet : target.limit;
      EXPECT_EQ(LimitFor(target, kSetLimits[k].set), want) << target.name << ", " << KernelSetName(kSetLimits[k].set);
      EXPECT_EQ(LimitFor(target, KernelSet::kScalar), target.limit) << target.name << ", the scalar set";
    }
}

}  // namespace
}  // namespace runner::bench
