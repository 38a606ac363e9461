// Which vector kernel sets a CPU runs: a pure function of what CPUID and
// XGETBV report (ChooseSets), and the same function applied to this CPU's
// registers (Read, LiveSets). libgcc's __builtin_cpu_supports would answer
// too, but it keeps its answer in globals that a load-time constructor
// fills, and it writes them again on every __builtin_cpu_init call; these
// functions keep nothing and write nothing, so any thread may ask at any
// time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "sequence/core/simd/sets.h"
#include "sequence/core/simd/x86.h"

#if SEQ_SIMD_X86
#include <cpuid.h>
#endif

namespace seq::simd::cpu {

// What the CPU and the system report, as the choice reads them.
struct Registers {
  std::uint32_t maxLeaf = 0;   // CPUID leaf 0, EAX: the highest basic leaf
  std::uint32_t leaf1Ecx = 0;  // CPUID leaf 1, ECX
  std::uint32_t leaf7Ebx = 0;  // CPUID leaf 7, subleaf 0, EBX
  std::uint32_t leaf7Ecx = 0;  // CPUID leaf 7, subleaf 0, ECX
  std::uint32_t xcr0 = 0;      // XGETBV with ECX = 0, EAX: the states the system saves
};

// Bits of those registers that must all be set.
struct Bits {
  std::uint32_t leaf1Ecx = 0;
  std::uint32_t leaf7Ebx = 0;
  std::uint32_t leaf7Ecx = 0;
  std::uint32_t xcr0 = 0;
};

inline constexpr std::uint32_t kOsxsave = 1u << 27;  // leaf 1 ECX: XGETBV usable
inline constexpr std::uint32_t kAvx = 1u << 28;      // leaf 1 ECX
// XCR0: SSE (1), AVX (2) and the AVX-512 states: opmask (5), the upper
// halves of zmm0-7 (6) and zmm16-31 (7). A 32-bit build only touches zmm0-7
// and k0-k7, but a system that saves state 6 saves 7 with it.
inline constexpr std::uint32_t kAvxState = 0x06u;
inline constexpr std::uint32_t kAvx512State = 0xE6u;

namespace detail {

// Not constexpr: a feature name the table below lacks fails the build.
void UnknownCpuFeature() noexcept;

// What one feature, by its target name, needs: its CPUID bit, and for the
// AVX features the AVX bit and the system's saving of their registers.
consteval Bits FeatureNeeds(std::string_view name) {
  constexpr Bits avx{.leaf1Ecx = kOsxsave | kAvx, .xcr0 = kAvxState};
  constexpr Bits avx512{.leaf1Ecx = kOsxsave | kAvx, .xcr0 = kAvx512State};
  struct Feature {
    std::string_view name;
    Bits needs;
  };
  constexpr Feature kFeatures[] = {
      {"ssse3", {.leaf1Ecx = 1u << 9}},
      {"popcnt", {.leaf1Ecx = 1u << 23}},
      {"avx2", {.leaf1Ecx = avx.leaf1Ecx, .leaf7Ebx = 1u << 5, .xcr0 = avx.xcr0}},
      {"avx512f", {.leaf1Ecx = avx512.leaf1Ecx, .leaf7Ebx = 1u << 16, .xcr0 = avx512.xcr0}},
      {"avx512bw", {.leaf1Ecx = avx512.leaf1Ecx, .leaf7Ebx = 1u << 30, .xcr0 = avx512.xcr0}},
      {"avx512vl", {.leaf1Ecx = avx512.leaf1Ecx, .leaf7Ebx = 1u << 31, .xcr0 = avx512.xcr0}},
      {"avx512vbmi", {.leaf1Ecx = avx512.leaf1Ecx, .leaf7Ecx = 1u << 1, .xcr0 = avx512.xcr0}},
      {"avx512vbmi2", {.leaf1Ecx = avx512.leaf1Ecx, .leaf7Ecx = 1u << 6, .xcr0 = avx512.xcr0}},
  };
  for (const Feature& f : kFeatures)
    if (f.name == name) return f.needs;
  UnknownCpuFeature();
  return {};
}

// What a list of features ("avx2,popcnt") needs: every bit each one needs.
consteval Bits Needs(std::string_view features) {
  Bits all;
  while (!features.empty()) {
    const std::size_t comma = features.find(',');
    const Bits one = FeatureNeeds(features.substr(0, comma));
    all.leaf1Ecx |= one.leaf1Ecx;
    all.leaf7Ebx |= one.leaf7Ebx;
    all.leaf7Ecx |= one.leaf7Ecx;
    all.xcr0 |= one.xcr0;
    features = comma == std::string_view::npos ? std::string_view{} : features.substr(comma + 1);
  }
  return all;
}

}  // namespace detail

// The vector sets by their place in the description, best first.
enum class Set : unsigned {
#define SEQ_SET_ENUMERATOR(name) name,
  SEQ_VECTOR_SETS(SEQ_SET_ENUMERATOR)
#undef SEQ_SET_ENUMERATOR
};

// Each set's name and features, in that order. (Not inline: an inline array
// of addresses would be laid out in writable data in the DLL.)
struct SetDescription {
  std::string_view name;
  std::string_view features;
};
constexpr SetDescription kSets[] = {
#define SEQ_SET_DESCRIPTION(name) {#name, SEQ_SET_FEATURES(name)},
    SEQ_VECTOR_SETS(SEQ_SET_DESCRIPTION)
#undef SEQ_SET_DESCRIPTION
};
inline constexpr std::size_t kSetCount = std::size(kSets);
static_assert(kSetCount < 32, "a mask of the sets fits 32 bits");

// What each set needs, in the same order.
inline constexpr Bits kSetNeeds[] = {
#define SEQ_SET_NEEDS(name) detail::Needs(SEQ_SET_FEATURES(name)),
    SEQ_VECTOR_SETS(SEQ_SET_NEEDS)
#undef SEQ_SET_NEEDS
};

// The mask of the sets (bit i for kSets[i]) a CPU runs, given its registers:
// a set runs when the CPU shows every feature bit it needs and, where its
// registers need the system to save them, XCR0 shows every one of those
// states. Leaf 7 counts only when the CPU has it (maxLeaf >= 7), and XCR0
// only when OSXSAVE says XGETBV may be used.
constexpr std::uint32_t ChooseSets(const Registers& r) noexcept {
  Bits have;
  if (r.maxLeaf >= 1) have.leaf1Ecx = r.leaf1Ecx;
  if (r.maxLeaf >= 7) {
    have.leaf7Ebx = r.leaf7Ebx;
    have.leaf7Ecx = r.leaf7Ecx;
  }
  if ((have.leaf1Ecx & kOsxsave) != 0) have.xcr0 = r.xcr0;
  std::uint32_t mask = 0;
  for (std::size_t i = 0; i < kSetCount; ++i) {
    const Bits& need = kSetNeeds[i];
    if ((have.leaf1Ecx & need.leaf1Ecx) == need.leaf1Ecx && (have.leaf7Ebx & need.leaf7Ebx) == need.leaf7Ebx &&
        (have.leaf7Ecx & need.leaf7Ecx) == need.leaf7Ecx && (have.xcr0 & need.xcr0) == need.xcr0)
      mask |= std::uint32_t{1} << i;
  }
  return mask;
}

// This CPU's registers: each leaf only when the CPU has it, XGETBV only when
// OSXSAVE allows it (it faults otherwise); zeros for what was not read.
inline Registers Read() noexcept {
  Registers r;
#if SEQ_SIMD_X86
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  r.maxLeaf = static_cast<std::uint32_t>(__get_cpuid_max(0, nullptr));  // int in one compiler's header
  if (r.maxLeaf >= 1) {
    __cpuid(1, eax, ebx, ecx, edx);
    r.leaf1Ecx = ecx;
  }
  if (r.maxLeaf >= 7) {
    __cpuid_count(7, 0, eax, ebx, ecx, edx);
    r.leaf7Ebx = ebx;
    r.leaf7Ecx = ecx;
  }
  if ((r.leaf1Ecx & kOsxsave) != 0) {
    unsigned xcr0High = 0;
    // xgetbv with ECX = 0, spelled as bytes so no -mxsave is needed.
    __asm__ volatile(".byte 0x0f, 0x01, 0xd0" : "=a"(r.xcr0), "=d"(xcr0High) : "c"(0));
  }
#endif
  return r;
}

// The sets this CPU runs.
inline std::uint32_t LiveSets() noexcept { return ChooseSets(Read()); }

// Whether this CPU runs the set: each set's support test.
inline bool Runs(Set set) noexcept { return ((LiveSets() >> static_cast<unsigned>(set)) & 1u) != 0; }

}  // namespace seq::simd::cpu
