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

// The names of one codon table in the forms the codon-name kernels read.
// byNibbles names every codon by the low nibbles of its bytes (NibbleIndex)
// and is what each kernel must equal. It follows the translation's
// resolution: a codon with one byte that is no single base is named by its
// readings when they all give one name and is unnamed otherwise, and a
// codon with a zero nibble, which has no reading, is unnamed. The rest is
// derived from byNibbles by DeriveNameSet, so that a kernel can name codons
// in its registers: single[j][i] for i < 64 is character j of the name of
// the codon of single bases with table index i = 16 d0 + 4 d1 + d2 (first
// base most significant), single[j][kUnnamedEntry] and single[j][kAllNEntry]
// that of a codon with a zero nibble and of NNN, and sameAs[i] the first
// index whose name equals index i's.
// Plain arrays: the kernels index them with built-in subscripts (target.h).
inline constexpr std::size_t kUnnamedEntry = 64, kAllNEntry = 65;
struct NameSet {
  NameBytes byNibbles[kNibbleCodons];
  std::uint8_t single[3][128];
  std::uint8_t sameAs[64];
};

// Fills everything of s but byNibbles from byNibbles.
// Complexity: constant (64 * 64 name compares). Never throws.
constexpr void DeriveNameSet(NameSet& s) noexcept {
  for (unsigned i = 0; i < 64; ++i) {
    const NameBytes& name = s.byNibbles[NibbleIndex(1u << (i >> 4), 1u << (i >> 2 & 3u), 1u << (i & 3u))];
    for (unsigned j = 0; j < 3; ++j) s.single[j][i] = static_cast<std::uint8_t>(name[j]);
  }
  for (unsigned i = 0; i < 64; ++i) {
    unsigned first = 0;
    while (s.single[0][first] != s.single[0][i] || s.single[1][first] != s.single[1][i] ||
           s.single[2][first] != s.single[2][i])
      ++first;
    s.sameAs[i] = static_cast<std::uint8_t>(first);
  }
  for (unsigned j = 0; j < 3; ++j) {
    s.single[j][kUnnamedEntry] = static_cast<std::uint8_t>(s.byNibbles[NibbleIndex(0, 0, 0)][j]);
    s.single[j][kAllNEntry] = static_cast<std::uint8_t>(s.byNibbles[NibbleIndex(15, 15, 15)][j]);
  }
}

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
  // names->byNibbles[NibbleIndex(src[3c], src[3c + 1], src[3c + 2])] at
  // dst + 3c. Reads 3 * codons bytes and writes exactly 3 * codons.
  void (*codonNames)(const std::uint8_t* src, std::size_t codons, const NameSet* names, char* dst) noexcept;
  // The letter rule and the codon numbers in one pass: for every k with
  // k + 2 < n, dst[k] = CodonNumber(kByteToCode[src[k]], kByteToCode[src[k + 1]],
  // kByteToCode[src[k + 2]]); true when the letter rule accepts all n bytes.
  // Writes n - 2 bytes (none for n < 3), which hold anything when false.
  bool (*lettersToNumbers)(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept;
  // The letter rule and the codon names in one pass: codonNames of the codes
  // of the 3 * codons letters at src; true when the letter rule accepts all
  // of them. Writes exactly 3 * codons bytes, which hold anything when false.
  bool (*lettersToNames)(const std::uint8_t* src, std::size_t codons, const NameSet* names, char* dst) noexcept;
};

// The letters the letter kernels are given at a time by their callers
// (letter_codons.h), and the piece of codes a set without fused letter
// kernels converts them into on the stack: with the rest of its frame under
// one page, so that the 32-bit build needs no stack probe.
inline constexpr std::size_t kLetterPiece = 3456;
static_assert(kLetterPiece % 3 == 0, "the translation's pieces are whole codons");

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
    KernelRow{"lettersToNumbers", &Kernels::lettersToNumbers, Domain::kText},
    KernelRow{"lettersToNames", &Kernels::lettersToNames, Domain::kText},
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

// Every implementation this build holds, best first, kScalar last, whether
// or not this CPU runs it (ask each one's supported()); count in *count.
const Kernels* const* Compiled(std::size_t* count) noexcept;

// The best available implementation, chosen on first use.
const Kernels& Active() noexcept;

}  // namespace seq::simd
