// The emulator calls plug-in code on a stack only 4-byte aligned, as a
// 32-bit Windows host may.
#include <gtest/gtest.h>

#include "emulator/misaligned_call.h"

// Returns the stack pointer at its entry, where the return address lies.
extern "C" host::Word probe_entry_stack();
asm(R"(
    .text
    .globl _probe_entry_stack
_probe_entry_stack:
    movl %esp, %eax
    ret
)");

extern "C" host::Word HOST_CDECL Sum3(host::Word a, host::Word b, host::Word c) { return a * 100 + b * 10 + c; }

TEST(MisalignedCall, CalleeSeesAStackFourBytesOffSixteen) {
  const host::Word entry = emu::emu_call_misaligned(reinterpret_cast<const void*>(&probe_entry_stack), nullptr, 0);
  // Before the call pushed the return address, the stack was 4 past a
  // 16-byte boundary.
  EXPECT_EQ((entry + 4) % 16, 4);
}

TEST(MisalignedCall, CalleeSeesTheStackOffsetAskedFor) {
  const host::Word args[] = {7, 8, 9};
  for (int offset : {0, 4, 8, 12}) {
    for (int count : {0, 1, 3}) {
      const host::Word entry =
          emu::emu_call_misaligned_at(reinterpret_cast<const void*>(&probe_entry_stack), args, count, offset);
      EXPECT_EQ((entry + 4) % 16, offset) << count << " arguments";
    }
  }
}

TEST(MisalignedCall, PassesArgumentsInOrderAndReturnsTheResult) {
  const host::Word args[] = {1, 2, 3};
  EXPECT_EQ(emu::emu_call_misaligned(reinterpret_cast<const void*>(&Sum3), args, 3), 123);
}
