// Each kernel of each kernel set this CPU offers, timed alone over 16 MiB of
// input (or the KiB given, in batches of calls of 4 MiB in all), best of
// several runs, in GB/s of input. A plain program, so that the
// same measurement runs natively and as a 32-bit Windows program under Wine
// (tools/bench-kernels puts the two side by side). Prints one line per
// kernel and set: "kernel set GB/s".
//
// Usage: kernel_bench [runs [KiB [iupac]]]   (default 15 runs over 16 MiB of
// ACGT; iupac: 5% of the positions an ambiguity letter or a gap, seeded)
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sequence/core/simd/bases.h"
#include "sequence/core/codon_tables.h"
#include "sequence/core/simd/kernels.h"
#include "sequence/core/translate.h"
#include "tests/common/kernel_call.h"
#include "tests/common/kernel_sets.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using seq::simd::Kernels;

// ACGT as letters and as base codes, from a fixed xorshift sequence, with
// one position in 20 an ambiguity letter or a gap when iupac is set.
Bytes Make(bool letters, std::size_t size, bool iupac) {
  const std::uint8_t acgt[2][4] = {{1, 2, 4, 8}, {'A', 'C', 'G', 'T'}};
  constexpr char kOthers[] = "RYSWKMBDHVN-";
  Bytes out(size);
  std::uint32_t x = 2463534242u;
  for (auto& b : out) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    if (iupac && x % 20 == 0) {
      const char other = kOthers[(x >> 8) % 12];
      b = letters ? static_cast<std::uint8_t>(other) : seq::LetterToCode(other);
    } else {
      b = acgt[letters ? 1 : 0][x >> 30];
    }
  }
  return out;
}

// Keeps a result alive without costing anything measurable.
volatile std::size_t gSink;

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
  const std::size_t size = argc > 2 ? std::strtoul(argv[2], nullptr, 10) << 10 : std::size_t{16} << 20;
  const bool iupac = argc > 3 && std::strcmp(argv[3], "iupac") == 0;
  const Bytes codes = Make(false, size, iupac), letters = Make(true, size, iupac);
  Bytes out(size + 64);
  const std::vector<seq::simd::NameSet> names(1, *seq::NameTable(seq::CodonTable::kStandard));

  const std::vector<const Kernels*> sets = kernel_sets::Running("kernel_bench");
  // Every kernel on the input of its domain, each set in turn.
  seq::simd::ForEachKernel([&](const auto& row) {
    const Bytes& in = row.domain == seq::simd::Domain::kText ? letters : codes;
    const kernel_call::Place place{out.data(), reinterpret_cast<char*>(out.data()), names.data()};
    for (const Kernels* set : sets) {
      // Each run times a batch of calls of at least 4 MiB of input in all,
      // so that a small input's time is far above the clock's tick (Wine's
      // ticks at 10 MHz).
      const std::size_t batch = in.size() < (std::size_t{4} << 20) ? (std::size_t{4} << 20) / in.size() : 1;
      double best = 1e30;
      for (int r = 0; r < runs; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t b = 0; b < batch; ++b) gSink = kernel_call::Call(set->*row.member, in.data(), in.size(), place);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (took.count() / static_cast<double>(batch) < best) best = took.count() / static_cast<double>(batch);
      }
      std::printf("%s %s %.2f\n", row.name, set->name, static_cast<double>(in.size()) / best / 1e9);
    }
  });
  return 0;
}
