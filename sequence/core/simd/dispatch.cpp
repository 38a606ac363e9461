// The list of implementations, best first, and the choice of one on first
// use. Every list a CPU can give (kScalar with any subset of the vector
// implementations) is constant data laid out at compile time; the first use
// asks each implementation whether this CPU runs it and stores the index of
// the matching list in an atomic byte. The index is masked on every read, so
// whatever a stray write leaves there picks one of these read-only lists,
// never an address of its own. Two threads racing through the first use
// store the same index. Nothing runs when the library loads, and no lock or
// allocation is needed.
#include <array>
#include <atomic>
#include <cstdint>

#include "sequence/core/simd/kernels.h"
#include "sequence/core/simd/x86.h"

namespace seq::simd {
namespace {

constexpr std::array kAll = {
#if SEQ_SIMD_X86
    &kAvx2,
    &kSsse3,
#endif
    &kScalar,
};

// Every entry but the last (kScalar, which every CPU runs) may be missing.
constexpr std::size_t kOptional = kAll.size() - 1;

struct KernelList {
  std::array<const Kernels*, kAll.size()> list{};
  std::size_t count = 0;
};

// The list for a set of supported optional entries, bit i for kAll[i].
constexpr KernelList ListFor(std::size_t mask) noexcept {
  KernelList found;
  for (std::size_t i = 0; i < kAll.size(); ++i)
    if (i == kOptional || ((mask >> i) & 1u) != 0) found.list[found.count++] = kAll[i];
  return found;
}

constexpr auto kLists = [] {
  std::array<KernelList, std::size_t{1} << kOptional> lists{};
  for (std::size_t mask = 0; mask < lists.size(); ++mask) lists[mask] = ListFor(mask);
  return lists;
}();

static_assert((kLists.size() & (kLists.size() - 1)) == 0 && kLists.size() < 256,
              "the index is masked to the list count and kept in a byte");

// The chosen list's index plus one; 0 until the first use.
constinit std::atomic<std::uint8_t> g_chosen{0};

const KernelList& Found() noexcept {
  std::size_t chosen = g_chosen.load(std::memory_order_relaxed);
  if (chosen == 0) {
    std::size_t mask = 0;
    for (std::size_t i = 0; i < kOptional; ++i)
      if (kAll[i]->supported()) mask |= std::size_t{1} << i;
    chosen = mask + 1;
    g_chosen.store(static_cast<std::uint8_t>(chosen), std::memory_order_relaxed);
  }
  return kLists[(chosen - 1) & (kLists.size() - 1)];
}

}  // namespace

const Kernels* const* Available(std::size_t* count) noexcept {
  const KernelList& found = Found();
  *count = found.count;
  return found.list.data();
}

const Kernels& Active() noexcept { return *Found().list[0]; }

}  // namespace seq::simd
