// The kernel choice: which of the compiled sets this CPU runs, found on
// first use and kept in two bytes of its own, the mask of the sets plus one
// (held) and that value's complement (check). A choice is taken only while
// held is not 0 and each byte holds the complement of the other; anything
// else, the zeros of a fresh start or whatever a stray write leaves in
// either byte, sends the caller back to the detection, which stores both
// again. So no value either byte can hold picks a set the CPU was not found
// to run (a store that rewrote both with a matching pair could). Two threads
// racing through the detection store the same values. The bytes are plain
// atomics with constant initialisation: nothing runs at load, no lock, no
// allocation.
//
// dispatch.cpp keeps the one pair the library uses, out of reach of any
// other file; tests run the same functions over bytes of their own.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "sequence/core/simd/cpu.h"
#include "sequence/core/simd/kernels.h"
#include "sequence/core/simd/x86.h"

namespace seq::simd {

namespace detail {
// Not constexpr: a capped build naming no set fails to compile.
void NoSuchSet() noexcept;
}  // namespace detail

// How many of the description's sets, from the best, this build leaves
// out: none, or in a bench-only capped build those above the one it names
// (SEQ_SIMD_BEST=avx2, or scalar for all); all where there are no x86 sets.
#define SEQ_STRINGIZE(x) SEQ_STRINGIZE_(x)
#define SEQ_STRINGIZE_(x) #x
constexpr std::size_t kLeftOut = [] {
#if defined(SEQ_SIMD_BEST) && SEQ_SIMD_X86
  constexpr std::string_view best = SEQ_STRINGIZE(SEQ_SIMD_BEST);
  std::size_t i = 0;
  while (i < cpu::kSetCount && cpu::kSets[i].name != best) ++i;
  if (i == cpu::kSetCount && best != SEQ_SCALAR_SET) detail::NoSuchSet();
  return i;
#elif SEQ_SIMD_X86
  return std::size_t{0};
#else
  return cpu::kSetCount;
#endif
}();

// The sets this build holds, best first, kScalar last: the description's
// from the best one on. (Not inline: an inline array of addresses would be
// laid out in writable data in the DLL; each file that includes this has its
// own read-only copy. The sets left out are named only here, in a constant
// evaluation, so their objects are not linked in.)
constexpr auto kCompiledSets = [] {
  constexpr const Kernels* all[] = {
#if SEQ_SIMD_X86
#define SEQ_SET_ADDRESS(name) &name::kSet,
      SEQ_VECTOR_SETS(SEQ_SET_ADDRESS)
#undef SEQ_SET_ADDRESS
#endif
      &kScalar};
  std::array<const Kernels*, cpu::kSetCount + 1 - kLeftOut> kept{};
  for (std::size_t i = 0; i < kept.size(); ++i) kept[i] = all[std::size(all) - kept.size() + i];
  return kept;
}();

// Every entry but the last (kScalar, which every CPU runs) may be missing.
constexpr std::size_t kOptionalSets = kCompiledSets.size() - 1;
static_assert(kOptionalSets < 8, "a mask of the optional sets, plus one, fits a byte");

struct KernelList {
  std::array<const Kernels*, kCompiledSets.size()> list{};
  std::size_t count = 0;
};

// The list for a mask of supported optional sets, bit i for kCompiledSets[i]:
// those sets in order, then kScalar.
constexpr KernelList ListFor(std::size_t mask) noexcept {
  KernelList found;
  for (std::size_t i = 0; i < kCompiledSets.size(); ++i)
    if (i == kOptionalSets || ((mask >> i) & 1u) != 0) found.list[found.count++] = kCompiledSets[i];
  return found;
}

// The list of every mask, indexed by the mask.
using KernelLists = std::array<KernelList, std::size_t{1} << kOptionalSets>;
constexpr KernelLists AllLists() noexcept {
  KernelLists lists{};
  for (std::size_t mask = 0; mask < lists.size(); ++mask) lists[mask] = ListFor(mask);
  return lists;
}

// The mask of the compiled optional sets a CPU of these registers runs.
constexpr std::size_t SetsFor(const cpu::Registers& r) noexcept {
  return cpu::ChooseSets(r) >> kLeftOut;
}

// The mask of the compiled optional sets this CPU runs.
inline std::size_t DetectSets() noexcept { return SetsFor(cpu::Read()); }

// The chosen mask: the one the bytes hold when they agree, else detect()'s,
// stored in both.
template <class Detect>
std::size_t ChosenSets(std::atomic<std::uint8_t>& held, std::atomic<std::uint8_t>& check, Detect detect) noexcept {
  const unsigned h = held.load(std::memory_order_relaxed);
  const unsigned c = check.load(std::memory_order_relaxed);
  if (h != 0 && (h ^ c) == 0xFFu) return h - 1;
  const std::size_t mask = detect();
  const auto value = static_cast<std::uint8_t>(mask + 1);
  held.store(value, std::memory_order_relaxed);
  check.store(static_cast<std::uint8_t>(~value), std::memory_order_relaxed);
  return mask;
}

// The list the bytes choose from lists. The mask keeps the index inside the
// table whatever a matching pair of damaged bytes holds.
template <class Detect>
const KernelList& ChosenList(const KernelLists& lists, std::atomic<std::uint8_t>& held, std::atomic<std::uint8_t>& check,
                             Detect detect) noexcept {
  return lists[ChosenSets(held, check, detect) & (lists.size() - 1)];
}

}  // namespace seq::simd
