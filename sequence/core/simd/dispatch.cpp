// The list of implementations, best first, and the choice of one on first
// use. Every list a CPU can give (kScalar with any subset of the vector
// implementations) is constant data laid out at compile time; the first use
// asks each implementation whether this CPU runs it and stores a pointer to
// the matching list in an atomic word. Two threads racing through the first
// use store the same pointer. Nothing runs when the library loads, and no
// lock or allocation is needed.
#include <array>
#include <atomic>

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

struct Supported {
  std::array<const Kernels*, kAll.size()> list{};
  std::size_t count = 0;
};

// The list for a set of supported optional entries, bit i for kAll[i].
constexpr Supported ListFor(std::size_t mask) noexcept {
  Supported found;
  for (std::size_t i = 0; i < kAll.size(); ++i)
    if (i == kOptional || ((mask >> i) & 1u) != 0) found.list[found.count++] = kAll[i];
  return found;
}

constexpr auto kLists = [] {
  std::array<Supported, std::size_t{1} << kOptional> lists{};
  for (std::size_t mask = 0; mask < lists.size(); ++mask) lists[mask] = ListFor(mask);
  return lists;
}();

constinit std::atomic<const Supported*> g_found{nullptr};

const Supported& Found() noexcept {
  const Supported* found = g_found.load(std::memory_order_relaxed);
  if (found == nullptr) {
    std::size_t mask = 0;
    for (std::size_t i = 0; i < kOptional; ++i)
      if (kAll[i]->supported()) mask |= std::size_t{1} << i;
    found = &kLists[mask];
    g_found.store(found, std::memory_order_relaxed);
  }
  return *found;
}

}  // namespace

const Kernels* const* Available(std::size_t* count) noexcept {
  const Supported& found = Found();
  *count = found.count;
  return found.list.data();
}

const Kernels& Active() noexcept { return *Found().list[0]; }

}  // namespace seq::simd
