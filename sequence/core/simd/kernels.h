// Interchangeable implementations of the byte-wise core loops: the plain
// scalar reference and vector kernels for CPUs that have the instructions.
// No result depends on which one runs; tests and benchmarks compare them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>

#include "sequence/core/simd/bases.h"

namespace seq::simd {

// One amino-acid name as its three characters and a fourth byte, so a name
// moves as one 4-byte word; a table holds one per NibbleIndex of a codon.
using NameBytes = std::array<char, 4>;
inline constexpr std::size_t kNibbleCodons = 4096;

struct Kernels {
  const char* name;
  bool (*supported)() noexcept;
  // ComplementCodes: dst[k] = ComplementCode(src[k]).
  void (*complement)(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept;
  // ReverseBytes: dst[k] = src[n - 1 - k].
  void (*reverse)(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept;
  // ReverseComplementCodes: dst[k] = ComplementCode(src[n - 1 - k]).
  void (*reverseComplement)(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept;
  // SeqNumsToChars: letters of codes 1..15; false if any byte is 0 or >= 16.
  bool (*numsToChars)(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept;
  // DnaFilter: the bytes with kByteToCode[b] != 0, in order, packed at the
  // start of dst; returns their count. Bytes of dst from the count up to n
  // may be overwritten with anything; none at n or beyond is.
  std::size_t (*dnaFilter)(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept;
  // LetterFilter: lower-cased letters and "x" for gaps, packed likewise.
  std::size_t (*letterFilter)(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept;
  // CountBases: A, C, G, T/U (either case) and the rest, counted modulo 2^32.
  BaseCounts (*countBases)(const std::uint8_t* src, std::size_t n) noexcept;
  // The letter rule on bytes up to the first one it rejects: dst[i] =
  // kByteToCode[src[i]] for every i before it; returns that i (n when none is
  // rejected). dst from that i on is left untouched.
  std::size_t (*charsToNums)(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept;
  // Codon numbers without wrapping: for every k with k + 2 < n, dst[k] is the
  // codon number of src[k], src[k + 1], src[k + 2] or the marker src[k] | kCodonMarker.
  // Writes n - 2 bytes (none for n < 3).
  void (*codonNumbers)(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept;
  // NumsToAmi's loop: for every c < codons, the three characters of
  // names[NibbleIndex(src[3c], src[3c + 1], src[3c + 2])] at dst + 3c.
  // Reads 3 * codons bytes and writes exactly 3 * codons.
  void (*codonNames)(const std::uint8_t* src, std::size_t codons, const NameBytes* names, char* dst) noexcept;
};

// What a kernel's source holds, for the inputs its benchmarks time it on:
// base codes, or sequence text.
enum class Domain : std::uint8_t { kCodes, kText };

// One row per kernel of struct Kernels: its name, its member and its domain.
// Tests, fuzzers and benchmarks walk these rows, so a kernel added to the
// struct is tested and timed once it has its row; the size check below
// fails the build until it has.
template <class Fn>
struct KernelRow {
  const char* name;
  Fn Kernels::*member;
  Domain domain;
};
template <class Fn>
KernelRow(const char*, Fn Kernels::*, Domain) -> KernelRow<Fn>;

inline constexpr std::tuple kKernelRows = {
    KernelRow{"complement", &Kernels::complement, Domain::kCodes},
    KernelRow{"reverse", &Kernels::reverse, Domain::kCodes},
    KernelRow{"reverseComplement", &Kernels::reverseComplement, Domain::kCodes},
    KernelRow{"numsToChars", &Kernels::numsToChars, Domain::kCodes},
    KernelRow{"dnaFilter", &Kernels::dnaFilter, Domain::kText},
    KernelRow{"letterFilter", &Kernels::letterFilter, Domain::kText},
    KernelRow{"countBases", &Kernels::countBases, Domain::kText},
    KernelRow{"charsToNums", &Kernels::charsToNums, Domain::kText},
    KernelRow{"codonNumbers", &Kernels::codonNumbers, Domain::kCodes},
    KernelRow{"codonNames", &Kernels::codonNames, Domain::kCodes},
};
inline constexpr std::size_t kKernelCount = std::tuple_size_v<std::remove_const_t<decltype(kKernelRows)>>;

// f(row) for every row, in order.
template <class F>
constexpr void ForEachKernel(F&& f) {
  std::apply([&](const auto&... row) { (f(row), ...); }, kKernelRows);
}

// The name, the support test and one pointer a kernel, each in one row.
static_assert(sizeof(Kernels) == (2 + kKernelCount) * sizeof(void*), "every member of Kernels needs a row in kKernelRows");
static_assert(
    [] {
      std::size_t same = 0;
      ForEachKernel([&](const auto& a) {
        ForEachKernel([&](const auto& b) {
          if constexpr (std::is_same_v<decltype(a.member), decltype(b.member)>) same += a.member == b.member ? 1 : 0;
        });
      });
      return same == kKernelCount;
    }(),
    "a member of Kernels in two rows");

// True when a set names itself, says when it runs and fills every kernel.
// Each set checks itself with a static_assert, so a kernel left out of its
// designated initialiser fails the build instead of being a null pointer.
constexpr bool Complete(const Kernels& k) noexcept {
  bool all = k.name != nullptr && k.supported != nullptr;
  ForEachKernel([&](const auto& row) { all = all && k.*row.member != nullptr; });
  return all;
}

// The plain loops every other implementation must equal.
extern const Kernels kScalar;

// Implementations this CPU can run, best first, kScalar last; count in *count.
const Kernels* const* Available(std::size_t* count) noexcept;

// The best available implementation, chosen on first use.
const Kernels& Active() noexcept;

}  // namespace seq::simd
