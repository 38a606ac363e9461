// Each kernel of each kernel set this CPU offers, timed alone over 16 MiB of
// input (or the KiB given, in batches of calls of 4 MiB in all), best of
// several runs, in GB/s of input, at each placement of its input and output
// (kPlacements). A plain program, so that the same measurement runs natively
// and as a 32-bit Windows program under Wine (tools/bench-kernels puts the
// two side by side). Prints one line per kernel, set and placement:
// "kernel set placement GB/s".
//
// Usage: kernel_bench [runs [KiB [iupac]]]   (default 15 runs over 16 MiB of
// ACGT; iupac: 5% of the positions an ambiguity letter or a gap, seeded)
#include <algorithm>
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

// Where a kernel's input and output start within their pages, as
// "input:output" offsets within a 64-byte line: both on line starts; the
// host's odd input with the output on a line start; odd input with the
// output 56 bytes into its line, where a block from malloc lands. In these
// the output lies half a page from the input modulo 4 KiB. Then "4K": the
// output 64 bytes ahead of the input modulo 4 KiB, where loads wait on the
// stores just made (4K aliasing). A kernel whose speed depends on where its
// buffers lie shows it here.
struct Placement {
  const char* name;
  std::size_t in, out;  // offsets from a page start
};
constexpr std::size_t kPage = 4096;
constexpr Placement kPlacements[] = {
    {"0:0", 0, kPage / 2}, {"1:0", 1, kPage / 2}, {"1:56", 1, kPage / 2 + 56}, {"4K", 0, 64}};

// A buffer of size bytes starting at offset from a page start.
class PlacedBuffer {
 public:
  PlacedBuffer(std::size_t size, std::size_t offset) : block_(size + 2 * kPage) {
    const auto base = reinterpret_cast<std::uintptr_t>(block_.data());
    data_ = block_.data() + (kPage - base % kPage) % kPage + offset;
  }
  std::uint8_t* data() const { return data_; }

 private:
  Bytes block_;
  std::uint8_t* data_;
};

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
  const std::size_t size = argc > 2 ? std::strtoul(argv[2], nullptr, 10) << 10 : std::size_t{16} << 20;
  const bool iupac = argc > 3 && std::strcmp(argv[3], "iupac") == 0;
  const Bytes codes = Make(false, size, iupac), letters = Make(true, size, iupac);
  const std::vector<seq::simd::NameSet> names(1, *seq::NameTable(seq::CodonTable::kStandard));

  const std::vector<const Kernels*> sets = kernel_sets::Running("kernel_bench");
  // Every kernel on the input of its domain, each set in turn, at each
  // placement.
  seq::simd::ForEachKernel([&](const auto& row) {
    const Bytes& given = row.domain == seq::simd::Domain::kText ? letters : codes;
    for (const Placement& placement : kPlacements) {
      PlacedBuffer in(size, placement.in), out(size + 64, placement.out);
      std::copy(given.begin(), given.end(), in.data());
      const kernel_call::Place place{out.data(), reinterpret_cast<char*>(out.data()), names.data()};
      for (const Kernels* set : sets) {
        // Each run times a batch of calls of at least 4 MiB of input in all,
        // so that a small input's time is far above the clock's tick (Wine's
        // ticks at 10 MHz).
        const std::size_t batch = size < (std::size_t{4} << 20) ? (std::size_t{4} << 20) / size : 1;
        double best = 1e30;
        for (int r = 0; r < runs; ++r) {
          const auto start = std::chrono::steady_clock::now();
          for (std::size_t b = 0; b < batch; ++b) gSink = kernel_call::Call(set->*row.member, in.data(), size, place);
          const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
          if (took.count() / static_cast<double>(batch) < best) best = took.count() / static_cast<double>(batch);
        }
        std::printf("%s %s %s %.2f\n", row.name, set->name, placement.name, static_cast<double>(size) / best / 1e9);
      }
    }
  });
  return 0;
}
