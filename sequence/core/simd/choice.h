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

#include "sequence/core/simd/kernels.h"
#include "sequence/core/simd/x86.h"

namespace seq::simd {

// The sets this build holds, best first, kScalar last. A bench-only capped
// build leaves out each set above its best (SEQ_SIMD_WITHOUT_<SET>).
// (Not inline: an inline array of addresses would be laid out in writable
// data in the DLL; each file that includes this has its own read-only copy.)
constexpr std::array kCompiledSets = {
#if SEQ_SIMD_X86
#ifndef SEQ_SIMD_WITHOUT_AVX512
    &kAvx512,
#endif
#ifndef SEQ_SIMD_WITHOUT_AVX2
    &kAvx2,
#endif
#ifndef SEQ_SIMD_WITHOUT_SSSE3
    &kSsse3,
#endif
#endif
    &kScalar,
};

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

// The mask of the optional sets whose support test passes on this CPU.
inline std::size_t DetectSets() noexcept {
  std::size_t mask = 0;
  for (std::size_t i = 0; i < kOptionalSets; ++i)
    if (kCompiledSets[i]->supported()) mask |= std::size_t{1} << i;
  return mask;
}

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

}  // namespace seq::simd
