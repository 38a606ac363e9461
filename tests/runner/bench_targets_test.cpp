// Which kernel set the bench finds a library runs, and the limits it then
// holds the library to.
#include <gtest/gtest.h>

#include <string>

#include "runner/bench/targets.h"
#include "sequence/core/simd/kernels.h"

namespace runner::bench {
namespace {

TEST(BenchTargets, ALibraryRunsTheSetItsNameCapsItAt) {
  std::size_t available = 0, compiled = 0;
  const seq::simd::Kernels* const* runs = seq::simd::Available(&available);
  const seq::simd::Kernels* const* sets = seq::simd::Compiled(&compiled);
  // The shipped library, under any folder and extension, runs the best set
  // this CPU has, and so does a name that ends in no set's.
  for (const char* path : {"GelvoPlugIn_001.dll", "out/win32/sequence/GelvoPlugIn_001.dll",
                           "C:\\plug-ins\\GelvoPlugIn_001.DLL", "GelvoPlugIn_001.so", "GelvoPlugIn_001_avx.dll"})
    EXPECT_EQ(&KernelSetOf(path), runs[0]) << path;
  // A build capped at a set this CPU runs runs that set.
  for (std::size_t i = 0; i < available; ++i) {
    const std::string path = std::string("out/win32/sequence/GelvoPlugIn_001_") + runs[i]->name + ".dll";
    EXPECT_EQ(&KernelSetOf(path), runs[i]) << path;
  }
  // One capped at a set this CPU lacks runs the best set below it.
  for (std::size_t i = 0; i < compiled; ++i) {
    const seq::simd::Kernels& got = KernelSetOf(std::string("GelvoPlugIn_001_") + sets[i]->name + ".so");
    std::size_t at = 0;
    while (sets[at] != &got) ++at;
    EXPECT_GE(at, i) << sets[i]->name << " runs " << got.name << ", a set above it";
  }
}

TEST(BenchTargets, EveryVectorSetHasItsOwnLimits) {
  std::size_t compiled = 0;
  const seq::simd::Kernels* const* sets = seq::simd::Compiled(&compiled);
  for (std::size_t i = 0; i + 1 < compiled; ++i) {  // all but the scalar set, last
    bool found = false;
    for (std::size_t k = 0; k < kSetLimitCount; ++k) found = found || kSetLimits[k].set == sets[i];
    EXPECT_TRUE(found) << sets[i]->name;
  }
  // A target with limits by set takes the set's, one without keeps its own.
  for (std::size_t t = 0; t < kTargetCount; ++t)
    for (std::size_t k = 0; k < kSetLimitCount; ++k) {
      const Target& target = kTargets[t];
      const double want = target.bySet != nullptr ? kSetLimits[k].*target.bySet : target.limit;
      EXPECT_EQ(LimitFor(target, *kSetLimits[k].set), want) << target.name << ", " << kSetLimits[k].set->name;
      EXPECT_EQ(LimitFor(target, *sets[compiled - 1]), target.limit) << target.name << ", the scalar set";
    }
}

}  // namespace
}  // namespace runner::bench
