// The kernel sets this build compiles, and which of them this CPU runs, for
// the kernel tests and the kernel fuzzer: a set the CPU lacks is named, not
// passed over in silence.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "sequence/core/simd/kernels.h"

namespace kernel_sets {

using seq::simd::Kernels;

// Every set compiled in, as the library lists them: best first, kScalar
// last.
inline std::vector<const Kernels*> Compiled() {
  std::size_t count = 0;
  const Kernels* const* list = seq::simd::Compiled(&count);
  return {list, list + count};
}

// The sets this CPU runs, as the dispatcher offers them: best first,
// kScalar last.
inline std::vector<const Kernels*> Available() {
  std::size_t count = 0;
  const Kernels* const* list = seq::simd::Available(&count);
  return {list, list + count};
}

inline bool Runs(const Kernels& k) {
  const auto all = Available();
  return std::find(all.begin(), all.end(), &k) != all.end();
}

// "this CPU lacks avx2, ..." for the compiled sets it does not run, or
// empty when it runs them all.
inline std::string Lacking() {
  std::string names;
  for (const Kernels* k : Compiled())
    if (!Runs(*k)) names += (names.empty() ? "" : ", ") + std::string(k->name);
  return names.empty() ? names : "this CPU lacks " + names + "; those kernels are not run";
}

}  // namespace kernel_sets
