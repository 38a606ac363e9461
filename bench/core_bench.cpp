// Core functions over 10 MB of pure ACGT, of all N and of random bytes.
// Text functions read letters; the others read base codes. Each reports
// bytes per second of input.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "sequence/core/codon_numbers.h"
#include "sequence/core/complement.h"
#include "sequence/core/convert.h"
#include "sequence/core/filters.h"
#include "sequence/core/simd/kernels.h"
#include "sequence/core/site_match.h"
#include "sequence/core/translate.h"
#include "tests/common/kernel_call.h"
#include "tests/common/kernel_sets.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kSize = 10u << 20;

enum Kind : int { kAcgt, kAllN, kRandom };
using seq::simd::Domain;

Bytes Make(Kind kind, Domain domain) {
  std::mt19937 rng(1234);
  Bytes out(kSize);
  const std::uint8_t acgt[2][4] = {{1, 2, 4, 8}, {'A', 'C', 'G', 'T'}};  // by Domain
  const auto d = static_cast<std::size_t>(domain);
  for (auto& b : out) {
    switch (kind) {
      case kAcgt: b = acgt[d][rng() & 3u]; break;
      case kAllN: b = domain == Domain::kText ? std::uint8_t{'N'} : std::uint8_t{15}; break;
      case kRandom: b = static_cast<std::uint8_t>(rng()); break;
    }
  }
  return out;
}

const Bytes& Input(Kind kind, Domain domain) {
  static const Bytes inputs[2][3] = {
      {Make(kAcgt, Domain::kCodes), Make(kAllN, Domain::kCodes), Make(kRandom, Domain::kCodes)},
      {Make(kAcgt, Domain::kText), Make(kAllN, Domain::kText), Make(kRandom, Domain::kText)},
  };
  return inputs[static_cast<std::size_t>(domain)][kind];
}

const char* const kLabels[] = {"ACGT", "all N", "random bytes"};

template <class Run>
void Throughput(benchmark::State& state, Domain domain, Run run) {
  const auto kind = static_cast<Kind>(state.range(0));
  const Bytes& in = Input(kind, domain);
  Bytes out(in.size());
  for (auto _ : state) {
    run(in, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(in.size()));
  state.SetLabel(kLabels[kind]);
}

void BM_DnaFilter(benchmark::State& state) {
  Throughput(state, Domain::kText, [](const Bytes& in, Bytes& out) {
    benchmark::DoNotOptimize(seq::DnaFilter(in.data(), in.size(), out.data()));
  });
}

void BM_LetterFilter(benchmark::State& state) {
  Throughput(state, Domain::kText, [](const Bytes& in, Bytes& out) {
    benchmark::DoNotOptimize(seq::LetterFilter(in.data(), in.size(), out.data()));
  });
}

void BM_CountBases(benchmark::State& state) {
  Throughput(state, Domain::kText, [](const Bytes& in, Bytes&) {
    benchmark::DoNotOptimize(seq::CountBases(in.data(), in.size()));
  });
}

// Stops at the first rejected byte, which random bytes hold within the
// first few positions; that row measures the early exit, not throughput.
void BM_SeqCharsToNums(benchmark::State& state) {
  Throughput(state, Domain::kText, [](const Bytes& in, Bytes& out) {
    benchmark::DoNotOptimize(seq::SeqCharsToNums(in.data(), static_cast<std::int32_t>(in.size()), out.data()));
  });
}

void BM_SeqNumsToChars(benchmark::State& state) {
  Throughput(state, Domain::kCodes, [](const Bytes& in, Bytes& out) {
    benchmark::DoNotOptimize(seq::SeqNumsToChars(in.data(), in.size(), out.data()));
  });
}

void BM_ComplementCodes(benchmark::State& state) {
  Throughput(state, Domain::kCodes,
             [](const Bytes& in, Bytes& out) { seq::ComplementCodes(in.data(), in.size(), out.data()); });
}

void BM_ReverseBytes(benchmark::State& state) {
  Throughput(state, Domain::kCodes, [](const Bytes& in, Bytes& out) { seq::ReverseBytes(in.data(), in.size(), out.data()); });
}

void BM_ReverseComplementCodes(benchmark::State& state) {
  Throughput(state, Domain::kCodes,
             [](const Bytes& in, Bytes& out) { seq::ReverseComplementCodes(in.data(), in.size(), out.data()); });
}

// The site is as long as the sequence and matches it everywhere, so every
// byte is compared: the sequence itself for ACGT, N for all N, and bytes with
// every bit set for random bytes.
void BM_MatchSite(benchmark::State& state) {
  const auto kind = static_cast<Kind>(state.range(0));
  const Bytes& sequence = Input(kind, Domain::kCodes);
  const Bytes site = kind == kRandom ? Bytes(sequence.size(), 0xFF) : sequence;
  for (auto _ : state)
    benchmark::DoNotOptimize(seq::MatchSite(sequence.data(), sequence.size(), site.data(), site.size(), 1, 1));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(site.size()));
  state.SetLabel(kLabels[kind]);
}

void BM_SeqNumsToNum3s(benchmark::State& state) {
  Throughput(state, Domain::kCodes, [](const Bytes& in, Bytes& out) {
    seq::SeqNumsToNum3s(in.data(), static_cast<std::int32_t>(in.size()), out.data(), true);
  });
}

void BM_NumsToAmi(benchmark::State& state) {
  Throughput(state, Domain::kCodes, [](const Bytes& in, Bytes& out) {
    benchmark::DoNotOptimize(seq::NumsToAmi(in.data(), static_cast<std::int32_t>(in.size()), 0, seq::CodonTable::kStandard,
                                            reinterpret_cast<char*>(out.data())));
  });
}

void BM_NumsToAmiOrf(benchmark::State& state) {
  Throughput(state, Domain::kCodes, [](const Bytes& in, Bytes& out) {
    benchmark::DoNotOptimize(seq::NumsToAmi(in.data(), static_cast<std::int32_t>(in.size()), 0, seq::CodonTable::kOrf,
                                            reinterpret_cast<char*>(out.data())));
  });
}

// Per-call functions: one triplet each, reported as items per second.
void BM_SeqNumToNum3Separated(benchmark::State& state) {
  const auto code = static_cast<std::int32_t>(state.range(0));
  std::uint8_t out[64];
  for (auto _ : state) {
    benchmark::DoNotOptimize(seq::SeqNumToNum3Separated(code, code, code, out));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

#define OVER_INPUTS(bm) BENCHMARK(bm)->Arg(kAcgt)->Arg(kAllN)->Arg(kRandom)->Unit(benchmark::kMillisecond)

OVER_INPUTS(BM_DnaFilter);
OVER_INPUTS(BM_LetterFilter);
OVER_INPUTS(BM_CountBases);
OVER_INPUTS(BM_SeqCharsToNums);
OVER_INPUTS(BM_SeqNumsToChars);
OVER_INPUTS(BM_ComplementCodes);
OVER_INPUTS(BM_ReverseBytes);
OVER_INPUTS(BM_ReverseComplementCodes);
OVER_INPUTS(BM_MatchSite);
OVER_INPUTS(BM_SeqNumsToNum3s);
OVER_INPUTS(BM_NumsToAmi);
OVER_INPUTS(BM_NumsToAmiOrf);
// The standard table's names by NibbleIndex, as NumsToAmi hands them to the
// codon-name kernels.
const seq::simd::NameSet* StandardNames() { return seq::NameTable(seq::CodonTable::kStandard); }

// Each available kernel on its own, scalar reference included, over the
// three inputs of its domain: letters for the text kernels, codes otherwise.
template <class Run>
void RegisterKernel(const seq::simd::Kernels* k, const char* what, Domain domain, Run run) {
  benchmark::RegisterBenchmark((std::string("BM_Kernel/") + what + "/" + k->name).c_str(),
                               [k, domain, run](benchmark::State& state) {
                                 Throughput(state, domain, [k, run](const Bytes& in, Bytes& out) { run(*k, in, out); });
                               })
      ->Arg(kAcgt)
      ->Arg(kAllN)
      ->Arg(kRandom)
      ->Unit(benchmark::kMillisecond);
}

// Every row of the kernel table, for each available kernel set. Random
// bytes stop charsToNums within the first few positions (see
// BM_SeqCharsToNums).
const bool kKernelsRegistered = [] {
  using seq::simd::Kernels;
  for (const Kernels* set : kernel_sets::Running("core_bench"))
    seq::simd::ForEachKernel([k = set](const auto& row) {
      RegisterKernel(k, row.name, row.domain, [member = row.member](const Kernels& kk, const Bytes& in, Bytes& out) {
        const kernel_call::Place place{out.data(), reinterpret_cast<char*>(out.data()), StandardNames()};
        benchmark::DoNotOptimize(kernel_call::Call(kk.*member, in.data(), in.size(), place));
      });
    });
  return true;
}();

BENCHMARK(BM_SeqNumToNum3Separated)->Arg(1)->Arg(15);

}  // namespace
