// The kernel sets this build compiles, each saying whether this CPU runs
// it, for every test, bench and fuzzer that walks the sets: a set the CPU
// lacks is named (a skip message, a line on standard error), never passed
// over in silence.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "sequence/core/simd/kernels.h"

namespace kernel_sets {

using seq::simd::Kernels;

// One compiled set, and whether this CPU runs it (the dispatcher offers it).
struct Set {
  const Kernels* kernels;
  bool runs;

  const char* name() const { return kernels->name; }
  // Why its kernels are not run here.
  std::string Lacking() const { return std::string("this CPU lacks ") + name() + "; its kernels are not run"; }
};

inline void PrintTo(const Set& s, std::ostream* os) { *os << s.name() << (s.runs ? "" : " (not on this CPU)"); }

// Every set compiled in, as the library lists them: best first, kScalar
// last.
inline std::vector<Set> Compiled() {
  std::size_t compiledCount = 0, availableCount = 0;
  const Kernels* const* compiled = seq::simd::Compiled(&compiledCount);
  const Kernels* const* available = seq::simd::Available(&availableCount);
  std::vector<Set> sets;
  for (std::size_t i = 0; i < compiledCount; ++i)
    sets.push_back({compiled[i], std::find(available, available + availableCount, compiled[i]) != available + availableCount});
  return sets;
}

// The sets this CPU runs, best first, kScalar last, after one line on
// standard error, headed by `who`, for each compiled set it lacks.
inline std::vector<const Kernels*> Running(const char* who) {
  std::vector<const Kernels*> running;
  for (const Set& s : Compiled()) {
    if (s.runs) running.push_back(s.kernels);
    else std::fprintf(stderr, "%s: %s\n", who, s.Lacking().c_str());
  }
  return running;
}

}  // namespace kernel_sets
