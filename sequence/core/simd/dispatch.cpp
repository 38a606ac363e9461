// The lists of implementations, best first, and the choice of one on first
// use. Every list a CPU can give (kScalar with any subset of the vector
// implementations) is constant data laid out at compile time; the choice
// (choice.h) picks one by the mask of the sets this CPU was found to run,
// kept in two bytes that must agree, so a stray write to either sends the
// next call back to the detection instead of to a set the CPU lacks.
#include <array>
#include <cstdint>

#include "sequence/core/simd/choice.h"
#include "sequence/core/simd/kernels.h"
#include "sequence/core/simd/x86.h"

namespace seq::simd {
namespace {

constexpr KernelLists kLists = AllLists();

// The two bytes of the choice, zero-filled at load like all the library's
// writable data.
constinit std::atomic<std::uint8_t> g_held{0};
constinit std::atomic<std::uint8_t> g_check{0};

const KernelList& Found() noexcept {
  return ChosenList(kLists, g_held, g_check, DetectSets);
}

}  // namespace

const Kernels* const* Available(std::size_t* count) noexcept {
  const KernelList& found = Found();
  *count = found.count;
  return found.list.data();
}

const Kernels* const* Compiled(std::size_t* count) noexcept {
  // The list of every optional set is every compiled set.
  const KernelList& all = kLists[kLists.size() - 1];
  *count = all.count;
  return all.list.data();
}

const Kernels& Active() noexcept { return *Found().list[0]; }

}  // namespace seq::simd
