// What this CPU and its operating system run, read straight from CPUID.
// libgcc's __builtin_cpu_supports would do the same, but it keeps its answer
// in globals that a load-time constructor fills, and it writes them again on
// every __builtin_cpu_init call; these functions keep nothing and write
// nothing, so any thread may ask at any time.
#pragma once

#include "sequence/core/simd/x86.h"

#if SEQ_SIMD_X86

#include <cpuid.h>

namespace seq::simd::cpu {

// SSSE3: CPUID leaf 1, ECX bit 9.
inline bool HasSsse3() noexcept {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) return false;
  return (ecx & bit_SSSE3) != 0;
}

// Whether the CPU has AVX and the system saves every state of XCR0's
// `bits` across a task switch (OSXSAVE, then xgetbv).
inline bool SavesState(unsigned bits) noexcept {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) return false;
  if ((ecx & bit_OSXSAVE) == 0 || (ecx & bit_AVX) == 0) return false;
  unsigned xcr0Low = 0, xcr0High = 0;
  // xgetbv with ECX = 0, spelled as bytes so no -mxsave is needed.
  __asm__ volatile(".byte 0x0f, 0x01, 0xd0" : "=a"(xcr0Low), "=d"(xcr0High) : "c"(0));
  return (xcr0Low & bits) == bits;
}

// Whether CPUID leaf 7 shows every bit of `ebxBits` and `ecxBits`.
inline bool HasLeaf7(unsigned ebxBits, unsigned ecxBits) noexcept {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) == 0) return false;
  return (ebx & ebxBits) == ebxBits && (ecx & ecxBits) == ecxBits;
}

// AVX2: CPUID leaf 7 EBX bit 5, and the system saves the SSE and AVX
// register state (OSXSAVE set and XCR0 bits 1 and 2), without which the
// 32-byte registers are not preserved across a task switch.
inline bool HasAvx2() noexcept { return SavesState(0x6u) && HasLeaf7(bit_AVX2, 0); }

// The AVX-512 kernels' features: CPUID leaf 7 EBX bits 16 (F), 30 (BW) and
// 31 (VL), ECX bits 1 (VBMI) and 6 (VBMI2), with AVX2 and POPCNT beside
// them; and the system saves the opmask and the 512-bit state besides the
// SSE and AVX state (XCR0 bits 1, 2, 5, 6 and 7).
inline bool HasAvx512Vbmi2() noexcept {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0 || (ecx & bit_POPCNT) == 0) return false;
  return SavesState(0xE6u) && HasLeaf7(bit_AVX2 | bit_AVX512F | bit_AVX512BW | bit_AVX512VL,
                                       bit_AVX512VBMI | bit_AVX512VBMI2);
}

}  // namespace seq::simd::cpu

#endif  // SEQ_SIMD_X86
