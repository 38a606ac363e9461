// The rule by which a kernel equals the scalar reference, for the kernel
// tests and the differential fuzzer alike: for each kernel signature, what
// must be the same after both ran on the same source, and that nothing was
// written past what the kernel may write.
//   codes in, bytes out (complement, reversals, codon numbers): every byte
//     of the destination, and the guard after it;
//   a check (numsToChars, lettersToNumbers): the verdict, the bytes when it
//     is true, and the guard;
//   a count (the filters, charsToNums): the count and the bytes before it,
//     and the guard; where the row says the rest is left untouched
//     (charsToNums, which stops at the first rejected byte), also every
//     byte from the count on;
//   base counts: every count;
//   codon names: the 3 * codons bytes, and the guard, in both name tables;
//   codon names from letters: the verdict, the 3 * codons bytes when it is
//     true, and the guard, in both name tables.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "sequence/core/simd/kernels.h"
#include "tests/common/kernel_call.h"
#include "tests/common/reference_names.h"

namespace kernel_oracle {

inline constexpr std::uint8_t kUntouched = 0xEE;
inline constexpr std::size_t kGuard = 32;

// The reference's and the kernel's destinations, each `align` bytes into its
// own buffer with room for `room` bytes and a guard of kGuard untouched bytes
// after them; refilled for every comparison.
class Outputs {
 public:
  void Reset(std::size_t align, std::size_t room) {
    align_ = align;
    room_ = room;
    for (std::vector<std::uint8_t>* b : {&want_, &got_}) {
      if (b->size() < align + room + kGuard) b->resize(align + room + kGuard);
      std::fill(b->begin() + static_cast<std::ptrdiff_t>(align),
                b->begin() + static_cast<std::ptrdiff_t>(align + room + kGuard), kUntouched);
    }
  }
  std::uint8_t* want() { return want_.data() + align_; }
  std::uint8_t* got() { return got_.data() + align_; }
  // The first n bytes of both are the same.
  bool Same(std::size_t n) { return std::equal(want(), want() + n, got()); }
  // The room and the guard after it are the same.
  bool SameWithGuard() { return Same(room_ + kGuard); }
  bool GuardIntact() {
    return std::all_of(got() + room_, got() + room_ + kGuard, [](std::uint8_t b) { return b == kUntouched; });
  }

 private:
  std::vector<std::uint8_t> want_, got_;
  std::size_t align_ = 0, room_ = 0;
};

// The two name tables the codon-name kernels are compared on.
struct NameTables {
  const seq::simd::NameSet* standard;
  const seq::simd::NameSet* orf;
};

// The reference name tables of both codon tables (reference_names.h), kept
// for as long as the comparisons that point into them.
struct ReferenceNames {
  std::unique_ptr<seq::simd::NameSet> standard = reference::NamesOf(seq::CodonTable::kStandard);
  std::unique_ptr<seq::simd::NameSet> orf = reference::NamesOf(seq::CodonTable::kOrf);
  NameTables Tables() const { return {standard.get(), orf.get()}; }
};

inline bool Same(kernel_call::CodesFn ref, kernel_call::CodesFn k, const std::uint8_t* src, std::size_t n,
                 std::size_t align, Outputs& o, const NameTables&) {
  o.Reset(align, n);
  ref(src, n, o.want());
  k(src, n, o.got());
  return o.SameWithGuard();
}

inline bool Same(kernel_call::CheckFn ref, kernel_call::CheckFn k, const std::uint8_t* src, std::size_t n,
                 std::size_t align, Outputs& o, const NameTables&) {
  o.Reset(align, n);
  const bool want = ref(src, n, o.want());
  const bool got = k(src, n, o.got());
  return got == want && (!want || o.Same(n)) && o.GuardIntact();
}

inline bool Same(kernel_call::CountFn ref, kernel_call::CountFn k, const std::uint8_t* src, std::size_t n,
                 std::size_t align, Outputs& o, const NameTables&, seq::simd::Rest rest) {
  o.Reset(align, n);
  const std::size_t want = ref(src, n, o.want());
  const std::size_t got = k(src, n, o.got());
  if (rest == seq::simd::Rest::kUntouched) return got == want && o.SameWithGuard();
  return got == want && o.Same(want) && o.GuardIntact();
}

inline bool Same(kernel_call::BasesFn ref, kernel_call::BasesFn k, const std::uint8_t* src, std::size_t n,
                 std::size_t, Outputs&, const NameTables&) {
  const seq::BaseCounts want = ref(src, n), got = k(src, n);
  return got.a == want.a && got.c == want.c && got.g == want.g && got.t == want.t && got.other == want.other;
}

inline bool Same(kernel_call::NamesFn ref, kernel_call::NamesFn k, const std::uint8_t* src, std::size_t n,
                 std::size_t align, Outputs& o, const NameTables& names) {
  const std::size_t codons = n / 3;
  for (const seq::simd::NameSet* table : {names.standard, names.orf}) {
    o.Reset(align, 3 * codons);
    ref(src, codons, table, reinterpret_cast<char*>(o.want()));
    k(src, codons, table, reinterpret_cast<char*>(o.got()));
    if (!o.SameWithGuard()) return false;
  }
  return true;
}

inline bool Same(kernel_call::LetterNamesFn ref, kernel_call::LetterNamesFn k, const std::uint8_t* src, std::size_t n,
                 std::size_t align, Outputs& o, const NameTables& names) {
  const std::size_t codons = n / 3;
  for (const seq::simd::NameSet* table : {names.standard, names.orf}) {
    o.Reset(align, 3 * codons);
    const bool want = ref(src, codons, table, reinterpret_cast<char*>(o.want()));
    const bool got = k(src, codons, table, reinterpret_cast<char*>(o.got()));
    if (got != want || (want && !o.Same(3 * codons)) || !o.GuardIntact()) return false;
  }
  return true;
}

// Whether kernel set k gives what ref gives for the kernel of one row of
// kKernelRows, on the n bytes at src, its destinations `align` bytes into
// their buffers: the comparison of the kernel's signature, and of what the
// row says it leaves past its count.
template <class Row>
bool SameAsReference(const Row& row, const seq::simd::Kernels& ref, const seq::simd::Kernels& k,
                     const std::uint8_t* src, std::size_t n, std::size_t align, Outputs& o, const NameTables& names) {
  if constexpr (std::is_same_v<decltype(ref.*row.member), const kernel_call::CountFn&>)
    return Same(ref.*row.member, k.*row.member, src, n, align, o, names, row.rest);
  else
    return Same(ref.*row.member, k.*row.member, src, n, align, o, names);
}

}  // namespace kernel_oracle
