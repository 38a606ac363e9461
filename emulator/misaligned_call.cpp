#include "emulator/misaligned_call.h"

#if HOST_TARGET_IS_WIN32
#include <windows.h>

#include <cstdint>

namespace {
void (*g_faultHook)(void*) = nullptr;
}  // namespace

namespace emu {
void SetPluginFaultHook(void (*hook)(void* record)) { g_faultHook = hook; }

void InPluginFrame(void (*body)(void*), void* context) {
  const host::Word word = static_cast<host::Word>(reinterpret_cast<std::uintptr_t>(context));
  emu_call_misaligned_at(reinterpret_cast<const void*>(body), &word, 1, 0);
}
}  // namespace emu

// The handler of the frame each call sets up: a fault that reaches it was
// left unhandled by every frame of the plug-in's.
extern "C" EXCEPTION_DISPOSITION __cdecl emu_plugin_frame_handler(EXCEPTION_RECORD* record, void*, CONTEXT*, void*) {
  if ((record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) == 0 && g_faultHook != nullptr)
    g_faultHook(record);
  return ExceptionContinueSearch;
}

// cdecl: fn at [ebp+8], args at [ebp+12], count at [ebp+16], offset at
// [ebp+20]. An exception frame (the previous frame's link at [ebp-16], the
// handler at [ebp-12]) is set up for the call and taken down after it.
// The arguments are copied to a block whose start (the stack pointer
// before the call pushes the return address) is `offset` past a 16-byte
// boundary.
asm(R"(
    .text
    .globl _emu_call_misaligned_at
_emu_call_misaligned_at:
    pushl %ebp
    movl %esp, %ebp
    pushl %esi
    pushl %edi
    pushl $_emu_plugin_frame_handler
    pushl %fs:0
    movl %esp, %fs:0
    movl 16(%ebp), %ecx
    leal 32(,%ecx,4), %eax
    subl %eax, %esp
    andl $-16, %esp
    movl 20(%ebp), %eax
    andl $15, %eax
    addl %eax, %esp
    movl %esp, %edi
    movl 12(%ebp), %esi
    cld
    rep movsl
    movl 8(%ebp), %eax
    call *%eax
    movl -16(%ebp), %ecx
    movl %ecx, %fs:0
    leal -8(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebp
    ret
)");
#endif
