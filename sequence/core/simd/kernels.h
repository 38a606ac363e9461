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
// in its registers:
// - The classes: two nibbles are in one class at place p (0 first) when
//   putting one for the other there never changes a codon's name. Every
//   codon, of any nibbles, is then named by three short lookups: the
//   classes at places 1 and 2 give a pair number (pairOf), the pair number
//   and the class at place 0 a name number (nameOf), and the name number
//   its characters (charOf). With at most kClassScale classes at places 0
//   and 2, 128 / kClassScale at place 1, as many pair numbers and
//   kNameStride names, each lookup reads a table of at most 128 bytes; the
//   translation's two tables fit (its build checks every codon).
//   classOfCode[p] holds the class of each nibble (times kClassScale at
//   place 1), in each 16-byte lane; classOfLetter[p] the class of each byte
//   0..127's letter-rule code, with bit 7 set where the rule rejects it.
//   pairOf[kClassScale * class1 + class2] is kClassScale times the pair
//   number, nameOf[pair number * kClassScale + class0] the name number, and
//   charOf[j * kNameStride + name number] character j of that name.
// - The names of single bases by number: singleName[i] numbers the name
//   of the codon of single bases with table index i = 16 d0 + 4 d1 + d2
//   (first base most significant) among the distinct names of the 64
//   (in the order of their first index), singleNames counts them, and
//   singleChar[j][number] is character j of that name for the first
//   kSingleNames numbers (a kernel names single bases this way when they
//   fit, in two lookups: a 64-entry one, then one of kSingleNames).
// - The same three lookups in 16-entry steps, for sets whose byte lookup
//   reads 16 entries (pshufb): a table of 16 t + l entries is read as the
//   steps t, each entry of step t the XOR of entries 16 t + l and
//   16 (t + 1) + l (0 past the table), and a key whose high nibble is h
//   reads the steps h and above; their XOR is entry 16 h + l. pairStep
//   steps pairOf, nameStep nameOf and charStep[j] the names' character j,
//   which charOf16[j] holds in plain 16-entry pieces. steps[0..2] are how
//   many steps of each hold entries (a kernel that reads more reads
//   zeros). The letters' classes in the same form: a letter with bit 5
//   cleared lies in row 4 or 5 (its high nibble), and letterRow5[p][l] is
//   the class at place p of byte 0x50 + l XOR 0x80 (0 where the letter
//   rule rejects it), letterRowStep[p][l] that XOR the same of byte
//   0x40 + l, and gapClass[p] the gap's class, in every byte; a kernel
//   XORs 0x80 back, so that a rejected byte reads 0x80.
// Plain arrays: the kernels index them with built-in subscripts (target.h).
inline constexpr unsigned kClassScale = 8;
inline constexpr unsigned kNameStride = 42;  // three strides fit 128 bytes
// The 16-entry steps that hold one character of the names.
inline constexpr unsigned kCharSteps = (kNameStride + 15) / 16;
inline constexpr unsigned kSingleNames = 32;
struct alignas(64) NameSet {
  NameBytes byNibbles[kNibbleCodons];
  std::uint8_t classOfCode[3][64];
  std::uint8_t classOfLetter[3][128];
  std::uint8_t pairOf[128];
  std::uint8_t nameOf[128];
  std::uint8_t charOf[128];
  std::uint8_t pairStep[8][16];
  std::uint8_t nameStep[8][16];
  std::uint8_t charStep[3][kCharSteps][16];
  std::uint8_t charOf16[3][kCharSteps][16];
  std::uint8_t letterRowStep[3][16];
  std::uint8_t letterRow5[3][16];
  std::uint8_t gapClass[3][16];
  std::uint8_t steps[3];
  // (last, so that the tables above keep their places in whole lines)
  alignas(16) std::uint8_t singleName[64];
  std::uint8_t singleChar[3][kSingleNames];
  std::uint8_t singleNames;
};

// Fills everything of s but byNibbles from byNibbles; false (s then holds
// anything past byNibbles) when its names have more classes, pairs or
// names than the tables hold.
// Complexity: constant (about 10^5 name compares). Never throws.
constexpr bool DeriveNameSet(NameSet& s) noexcept {
  // Each name as one number, so that names compare in one step.
  std::uint32_t name[kNibbleCodons] = {};
  for (std::size_t i = 0; i < kNibbleCodons; ++i)
    name[i] = static_cast<std::uint32_t>(static_cast<std::uint8_t>(s.byNibbles[i][0])) |
              static_cast<std::uint32_t>(static_cast<std::uint8_t>(s.byNibbles[i][1])) << 8 |
              static_cast<std::uint32_t>(static_cast<std::uint8_t>(s.byNibbles[i][2])) << 16;
  const auto at = [](unsigned place, unsigned nibble, unsigned x, unsigned y) {
    const unsigned b[3] = {place == 0 ? nibble : x, place == 1 ? nibble : place == 0 ? x : y, place == 2 ? nibble : y};
    return NibbleIndex(b[0], b[1], b[2]);
  };
  s.singleNames = 0;
  for (auto& chars : s.singleChar)
    for (std::uint8_t& c : chars) c = 0;
  for (unsigned i = 0; i < 64; ++i) {
    const std::uint32_t n = name[NibbleIndex(1u << (i >> 4), 1u << (i >> 2 & 3u), 1u << (i & 3u))];
    unsigned number = 0;
    while (number < i && n != name[NibbleIndex(1u << (number >> 4), 1u << (number >> 2 & 3u), 1u << (number & 3u))])
      ++number;
    // number is now the first index of this name: number it in the order of first indexes.
    if (number == i) {
      if (s.singleNames < kSingleNames)
        for (unsigned j = 0; j < 3; ++j) s.singleChar[j][s.singleNames] = static_cast<std::uint8_t>(n >> (8 * j));
      s.singleName[i] = s.singleNames++;
    } else {
      s.singleName[i] = s.singleName[number];
    }
  }
  // The classes of each place, numbered in the order of their first nibble.
  unsigned classOf[3][16] = {}, classes[3] = {}, first[3][16] = {};
  for (unsigned p = 0; p < 3; ++p)
    for (unsigned z = 0; z < 16; ++z) {
      unsigned k = 0;
      for (; k < classes[p]; ++k) {
        bool same = true;
        for (unsigned xy = 0; xy < 256 && same; ++xy)
          same = name[at(p, z, xy >> 4, xy & 15u)] == name[at(p, first[p][k], xy >> 4, xy & 15u)];
        if (same) break;
      }
      if (k == classes[p]) first[p][classes[p]++] = z;
      classOf[p][z] = k;
    }
  // Place 1 has at most its 16 nibbles' classes, which always fit.
  static_assert(128 / kClassScale >= 16, "every class a place can have fits at place 1");
  if (classes[0] > kClassScale || classes[2] > kClassScale) return false;
  // Pairs of classes at places 1 and 2 alike when they name every class
  // at place 0 alike; then the names of every pair and class at place 0.
  const auto nameOf = [&](unsigned k0, unsigned k1, unsigned k2) {
    return name[NibbleIndex(first[0][k0], first[1][k1], first[2][k2])];
  };
  unsigned pairs = 0, pairFirst[128 / kClassScale][2] = {}, names = 0;
  std::uint32_t nameList[kNameStride] = {};
  for (unsigned k1 = 0; k1 < classes[1]; ++k1)
    for (unsigned k2 = 0; k2 < classes[2]; ++k2) {
      unsigned n = 0;
      for (; n < pairs; ++n) {
        bool same = true;
        for (unsigned k0 = 0; k0 < classes[0] && same; ++k0)
          same = nameOf(k0, k1, k2) == nameOf(k0, pairFirst[n][0], pairFirst[n][1]);
        if (same) break;
      }
      if (n == pairs) {
        if (pairs == 128 / kClassScale) return false;
        pairFirst[pairs][0] = k1;
        pairFirst[pairs++][1] = k2;
      }
      s.pairOf[kClassScale * k1 + k2] = static_cast<std::uint8_t>(kClassScale * n);
    }
  for (unsigned n = 0; n < pairs; ++n)
    for (unsigned k0 = 0; k0 < classes[0]; ++k0) {
      const std::uint32_t full = nameOf(k0, pairFirst[n][0], pairFirst[n][1]);
      unsigned number = 0;
      while (number < names && nameList[number] != full) ++number;
      if (number == names) {
        if (names == kNameStride) return false;
        nameList[names++] = full;
      }
      s.nameOf[kClassScale * n + k0] = static_cast<std::uint8_t>(number);
    }
  for (unsigned number = 0; number < names; ++number)
    for (unsigned j = 0; j < 3; ++j)
      s.charOf[j * kNameStride + number] = static_cast<std::uint8_t>(nameList[number] >> (8 * j));
  for (unsigned p = 0; p < 3; ++p) {
    const unsigned scale = p == 1 ? kClassScale : 1;
    for (unsigned b = 0; b < 64; ++b) s.classOfCode[p][b] = static_cast<std::uint8_t>(scale * classOf[p][b & 15u]);
    for (unsigned b = 0; b < 128; ++b) {
      const std::uint8_t code = kByteToCode[b];
      s.classOfLetter[p][b] = static_cast<std::uint8_t>(scale * classOf[p][code] | (code == 0 ? 0x80u : 0u));
    }
    const auto accepted = [&](std::uint8_t code) {
      return code == 0 ? std::uint8_t{0} : static_cast<std::uint8_t>(scale * classOf[p][code] ^ 0x80u);
    };
    for (unsigned l = 0; l < 16; ++l) {
      s.letterRow5[p][l] = accepted(kByteToCode[0x50 + l]);
      s.letterRowStep[p][l] = static_cast<std::uint8_t>(accepted(kByteToCode[0x40 + l]) ^ s.letterRow5[p][l]);
      s.gapClass[p][l] = static_cast<std::uint8_t>(scale * classOf[p][kByteToCode[kGap]]);
    }
  }
  // The steps: entry l of step t is entry 16 t + l XOR entry 16 (t + 1) + l.
  const auto step = [](const auto& entry, unsigned t, unsigned l) {
    return static_cast<std::uint8_t>(entry(16 * t + l) ^ entry(16 * (t + 1) + l));
  };
  const auto pairAt = [&](unsigned k) { return k < 128 ? s.pairOf[k] : std::uint8_t{0}; };
  const auto nameAt = [&](unsigned k) { return k < 128 ? s.nameOf[k] : std::uint8_t{0}; };
  for (unsigned t = 0; t < 8; ++t)
    for (unsigned l = 0; l < 16; ++l) {
      s.pairStep[t][l] = step(pairAt, t, l);
      s.nameStep[t][l] = step(nameAt, t, l);
    }
  for (unsigned j = 0; j < 3; ++j) {
    const auto charAt = [&](unsigned k) { return k < kNameStride ? s.charOf[j * kNameStride + k] : std::uint8_t{0}; };
    for (unsigned t = 0; t < kCharSteps; ++t)
      for (unsigned l = 0; l < 16; ++l) {
        s.charStep[j][t][l] = step(charAt, t, l);
        s.charOf16[j][t][l] = charAt(16 * t + l);
      }
  }
  // Keys kClassScale * class1 + class2 and kClassScale * pair + class0.
  s.steps[0] = static_cast<std::uint8_t>((kClassScale * (classes[1] - 1) + kClassScale - 1) / 16 + 1);
  s.steps[1] = static_cast<std::uint8_t>((kClassScale * (pairs - 1) + kClassScale - 1) / 16 + 1);
  s.steps[2] = static_cast<std::uint8_t>((names - 1) / 16 + 1);
  return true;
}

// The name of the codon of nibbles (b0, b1, b2) as the class lookups give
// it, character j: what a kernel reading the derived tables computes.
constexpr std::uint8_t ClassName(const NameSet& s, unsigned b0, unsigned b1, unsigned b2, unsigned j) noexcept {
  const unsigned pair = s.pairOf[(s.classOfCode[1][b1 & 15u] | s.classOfCode[2][b2 & 15u]) & 127u];
  return s.charOf[j * kNameStride + s.nameOf[(pair | s.classOfCode[0][b0 & 15u]) & 127u]];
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

// The piece of codes a set without fused letter kernels converts letters
// into on the stack, and the letters-only check's (letter_codons.h): with
// the rest of its frame under one page, so that the 32-bit build needs no
// stack probe. Callers give the letter kernels any length.
inline constexpr std::size_t kLetterPiece = 3456;
static_assert(kLetterPiece % 3 == 0, "the translation's pieces are whole codons");

// What a kernel's source holds, for the inputs its benchmarks time it on:
// base codes, or sequence text.
enum class Domain : std::uint8_t { kCodes, kText };

// What a kernel that writes a count of bytes leaves of its destination
// from the count on: anything (the filters), or every byte untouched (the
// letter rule, charsToNums).
enum class Rest : std::uint8_t { kAnything, kUntouched };

// One row per kernel of struct Kernels: its name, its member, its domain and
// what it leaves past its count. Tests, fuzzers and benchmarks walk these
// rows, so a kernel added to the struct is tested and timed once it has its
// row; the size check below fails the build until it has.
template <class Fn>
struct KernelRow {
  const char* name;
  Fn Kernels::*member;
  Domain domain;
  Rest rest = Rest::kAnything;
};
template <class Fn>
KernelRow(const char*, Fn Kernels::*, Domain) -> KernelRow<Fn>;
template <class Fn>
KernelRow(const char*, Fn Kernels::*, Domain, Rest) -> KernelRow<Fn>;

inline constexpr std::tuple kKernelRows = {
    KernelRow{"complement", &Kernels::complement, Domain::kCodes},
    KernelRow{"reverse", &Kernels::reverse, Domain::kCodes},
    KernelRow{"reverseComplement", &Kernels::reverseComplement, Domain::kCodes},
    KernelRow{"numsToChars", &Kernels::numsToChars, Domain::kCodes},
    KernelRow{"dnaFilter", &Kernels::dnaFilter, Domain::kText},
    KernelRow{"letterFilter", &Kernels::letterFilter, Domain::kText},
    KernelRow{"countBases", &Kernels::countBases, Domain::kText},
    KernelRow{"charsToNums", &Kernels::charsToNums, Domain::kText, Rest::kUntouched},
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
