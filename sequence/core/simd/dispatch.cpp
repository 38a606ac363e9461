// The list of implementations, best first, and the choice of one on first
// use (no static initialiser runs when the library loads).
#include <array>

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

struct Supported {
  std::array<const Kernels*, kAll.size()> list{};
  std::size_t count = 0;
};

Supported Detect() noexcept {
  Supported found;
  for (const Kernels* k : kAll)
    if (k->supported()) found.list[found.count++] = k;
  return found;
}

const Supported& Found() noexcept {
  static const Supported found = Detect();
  return found;
}

}  // namespace

const Kernels* const* Available(std::size_t* count) noexcept {
  *count = Found().count;
  return Found().list.data();
}

const Kernels& Active() noexcept { return *Found().list[0]; }

}  // namespace seq::simd
