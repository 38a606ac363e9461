// The kernel choice (cpu.h, choice.h): the sets a CPU gets from what CPUID
// and XGETBV report, on CPUs this machine is not; whatever either of the
// choice's two bytes holds, the sets it gives are ones this CPU runs; and the
// offered list is exactly the compiled sets whose support test passes, best
// first.
#include "sequence/core/simd/choice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "sequence/core/simd/cpu.h"
#include "sequence/core/simd/kernels.h"

#if SEQ_SIMD_X86
#include <cpuid.h>
#endif

namespace {

using seq::simd::Kernels;

// Every set of the mask's list runs on this CPU, and the list ends in kScalar.
void ExpectOnlySupported(std::size_t mask, const std::string& what) {
  const seq::simd::KernelList found = seq::simd::ListFor(mask);
  ASSERT_GE(found.count, 1u) << what;
  EXPECT_EQ(found.list[found.count - 1], &seq::simd::kScalar) << what;
  for (std::size_t i = 0; i < found.count; ++i) EXPECT_TRUE(found.list[i]->supported()) << what << ": " << found.list[i]->name;
}

// Every value in either byte, the other holding what the detection stored,
// and both bytes as they start: the choice is the detection's, and a byte
// that disagrees sends it back to the detection, which mends both.
TEST(SimdChoice, AnyValueOfEitherBytePicksOnlySetsThisCpuRuns) {
  const std::size_t detected = seq::simd::DetectSets();
  int detections = 0;
  const auto detect = [&] {
    ++detections;
    return seq::simd::DetectSets();
  };
  for (const bool first : {true, false})
    for (unsigned value = 0; value < 256; ++value) {
      const std::string what = std::string(first ? "held" : "check") + " = " + std::to_string(value);
      std::atomic<std::uint8_t> held{0}, check{0};
      detections = 0;
      EXPECT_EQ(seq::simd::ChosenSets(held, check, detect), detected) << "bytes as they start";
      EXPECT_EQ(detections, 1);
      (first ? held : check).store(static_cast<std::uint8_t>(value));
      detections = 0;
      const std::size_t mask = seq::simd::ChosenSets(held, check, detect);
      EXPECT_EQ(mask, detected) << what;
      ExpectOnlySupported(mask, what);
      // Mended: the next use takes the stored choice without detecting.
      EXPECT_EQ(seq::simd::ChosenSets(held, check, detect), detected) << what;
      EXPECT_LE(detections, 1) << what;
    }
}

// The offered sets are the compiled ones that pass their support test, in
// the same order; the ones this CPU lacks are named in the output.
TEST(SimdChoice, OffersExactlyTheCompiledSetsThisCpuRuns) {
  std::size_t compiledCount = 0, availableCount = 0;
  const Kernels* const* compiled = seq::simd::Compiled(&compiledCount);
  const Kernels* const* available = seq::simd::Available(&availableCount);
  std::size_t next = 0;
  for (std::size_t i = 0; i < compiledCount; ++i) {
    if (!compiled[i]->supported()) {
      std::printf("this CPU lacks the %s kernel set: its kernels are not run here\n", compiled[i]->name);
      continue;
    }
    ASSERT_LT(next, availableCount);
    EXPECT_EQ(available[next++], compiled[i]) << compiled[i]->name;
  }
  EXPECT_EQ(next, availableCount);
  EXPECT_EQ(&seq::simd::Active(), available[0]);
}

#if SEQ_SIMD_X86
// CPUID's bits as the compiler's own header names them; XCR0's states.
constexpr unsigned kPreAvx = bit_SSSE3 | bit_POPCNT;          // leaf 1 ECX of a CPU before AVX
constexpr unsigned kAvxCpu = kPreAvx | bit_OSXSAVE | bit_AVX;  // and of one with AVX, XGETBV enabled
constexpr unsigned kAvx512Ebx = bit_AVX2 | bit_AVX512F | bit_AVX512BW | bit_AVX512VL;
constexpr unsigned kVbmi = bit_AVX512VBMI | bit_AVX512VBMI2;
constexpr unsigned kX87 = 1u << 0, kSse = 1u << 1, kYmm = 1u << 2, kOpmask = 1u << 5, kZmmHi256 = 1u << 6,
                   kHi16Zmm = 1u << 7;
constexpr unsigned kAllStates = kX87 | kSse | kYmm | kOpmask | kZmmHi256 | kHi16Zmm;

struct CpuRow {
  const char* cpu;
  seq::simd::cpu::Registers registers;
  const char* sets;  // the vector sets it gets, best first
  const char* rule;
};

const CpuRow kCpus[] = {
    {"SSSE3, no AVX", {7, kPreAvx, 0, 0, 0}, "ssse3", "a set that needs no saved registers runs on its CPUID bits alone"},
    {"AVX2 and AVX-512, the system saving only the SSE state", {13, kAvxCpu, kAvx512Ebx, kVbmi, kX87 | kSse}, "ssse3",
     "a set of 32-byte registers runs only where XCR0 shows their state saved"},
    {"AVX2, the system saving the AVX state but not the SSE state", {13, kAvxCpu, bit_AVX2, 0, kX87 | kYmm}, "ssse3",
     "every state a set needs must be saved, not any one of them"},
    {"AVX2, its states saved", {13, kAvxCpu, bit_AVX2, 0, kX87 | kSse | kYmm}, "avx2 ssse3", "AVX2 runs on AVX, AVX2 and the AVX state"},
    {"AVX-512 F, BW and VL, no VBMI", {13, kAvxCpu, kAvx512Ebx, 0, kAllStates}, "avx2 ssse3", "the AVX-512 set needs VBMI"},
    {"AVX-512 with VBMI, no VBMI2", {13, kAvxCpu, kAvx512Ebx, bit_AVX512VBMI, kAllStates}, "avx2 ssse3",
     "the AVX-512 set needs VBMI2 too"},
    {"AVX-512 with VBMI2, no VBMI", {13, kAvxCpu, kAvx512Ebx, bit_AVX512VBMI2, kAllStates}, "avx2 ssse3",
     "each of its features, not the last one"},
    {"AVX-512 without BW", {13, kAvxCpu, kAvx512Ebx & ~unsigned{bit_AVX512BW}, kVbmi, kAllStates}, "avx2 ssse3",
     "the AVX-512 set needs BW"},
    {"AVX-512 without POPCNT", {13, kAvxCpu & ~unsigned{bit_POPCNT}, kAvx512Ebx, kVbmi, kAllStates}, "avx2 ssse3",
     "the AVX-512 set needs POPCNT"},
    {"AVX-512, the system saving the 512-bit state but not the opmask",
     {13, kAvxCpu, kAvx512Ebx, kVbmi, kAllStates & ~kOpmask}, "avx2 ssse3", "AVX-512 needs the opmask state saved"},
    {"AVX-512, the system saving the opmask but not the upper 512-bit halves",
     {13, kAvxCpu, kAvx512Ebx, kVbmi, kX87 | kSse | kYmm | kOpmask}, "avx2 ssse3", "and the 512-bit state"},
    {"AVX-512 with VBMI and VBMI2, every state saved", {13, kAvxCpu, kAvx512Ebx, kVbmi, kAllStates}, "avx512 avx2 ssse3",
     "every set runs"},
    {"a virtual machine hiding AVX: OSXSAVE and AVX clear, leaf 7 showing the host's", {13, kPreAvx, kAvx512Ebx, kVbmi, kAllStates},
     "ssse3", "without OSXSAVE XCR0 is not read, so no set of saved registers runs"},
    {"OSXSAVE and every state, the AVX bit clear", {13, kPreAvx | bit_OSXSAVE, kAvx512Ebx, kVbmi, kAllStates}, "ssse3",
     "the AVX sets need the AVX bit"},
    {"a highest leaf of 6, leaf 7's registers holding bits", {6, kAvxCpu, kAvx512Ebx, kVbmi, kAllStates}, "ssse3",
     "leaf 7 counts only on a CPU that has it"},
    {"a highest leaf of 7, AVX2 and its states", {7, kAvxCpu, bit_AVX2, 0, kX87 | kSse | kYmm}, "avx2 ssse3",
     "and on one whose highest leaf is 7"},
    {"no leaf 1", {0, kAvxCpu, kAvx512Ebx, kVbmi, kAllStates}, "", "no set without the feature leaves"},
};

// The names of the description's sets in a mask, best first.
std::string SetNames(std::uint32_t mask) {
  std::string names;
  for (std::size_t i = 0; i < seq::simd::cpu::kSetCount; ++i)
    if ((mask >> i & 1u) != 0) {
      if (!names.empty()) names += ' ';
      names += seq::simd::cpu::kSets[i].name;
    }
  return names;
}

// Each CPU of the table gets its sets, and the library offers them, then
// the scalar set.
TEST(SimdChoice, EachCpuGetsTheSetsItsRegistersAllow) {
  for (const CpuRow& row : kCpus) {
    SCOPED_TRACE(std::string(row.cpu) + ": " + row.rule);
    EXPECT_EQ(SetNames(seq::simd::cpu::ChooseSets(row.registers)), row.sets);
    const seq::simd::KernelList offered = seq::simd::ListFor(seq::simd::SetsFor(row.registers));
    std::string names, want = row.sets;
    for (std::size_t i = 0; i < offered.count; ++i) names.append(offered.list[i]->name).append(" ");
    want.append(want.empty() ? "" : " ").append("scalar ");
    EXPECT_EQ(names, want);
  }
}
#endif

// A pair of bytes that agree but hold a mask beyond every list, as a store
// over both could leave them: the list chosen is still one of the table's.
TEST(SimdChoice, DamagedBytesThatAgreeStillPickAListOfTheTable) {
  static constexpr seq::simd::KernelLists kLists = seq::simd::AllLists();
  const auto detect = [] { return seq::simd::DetectSets(); };
  for (unsigned value = 1; value < 256; ++value) {
    std::atomic<std::uint8_t> held{static_cast<std::uint8_t>(value)}, check{static_cast<std::uint8_t>(~value)};
    const seq::simd::KernelList* chosen = &seq::simd::ChosenList(kLists, held, check, detect);
    EXPECT_TRUE(chosen >= kLists.data() && chosen < kLists.data() + kLists.size()) << "held = " << value;
  }
}

}  // namespace
