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

namespace {

// The library being unloaded: its image's bounds.
std::uintptr_t g_unloadingFrom = 0;
std::uintptr_t g_unloadingTo = 0;

bool InUnloadingImage(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  return at >= g_unloadingFrom && at < g_unloadingTo;
}

// Whether a frame of the library's own may handle a fault: one of the
// thread's registered handlers lies in its image. The chain is walked only
// within the thread's stack, and only so far.
bool LibraryHasFrame() {
  const auto* tib = reinterpret_cast<const NT_TIB*>(NtCurrentTeb());
  const auto low = reinterpret_cast<std::uintptr_t>(tib->StackLimit);
  const auto high = reinterpret_cast<std::uintptr_t>(tib->StackBase);
  const EXCEPTION_REGISTRATION_RECORD* r = tib->ExceptionList;
  for (int i = 0; i < 4096; ++i) {
    const auto at = reinterpret_cast<std::uintptr_t>(r);
    if (at < low || at > high - sizeof *r) return false;  // the chain's end (0xFFFFFFFF) or no frame of this stack
    if (InUnloadingImage(reinterpret_cast<const void*>(r->Handler))) return true;
    r = r->Next;
  }
  return false;
}

// Sees every fault first, before any frame's handler (the loader's among
// them): a fault of the processor in the library's own code that it has no
// frame for is the library's crash.
LONG CALLBACK OnUnloadFault(EXCEPTION_POINTERS* e) {
  const EXCEPTION_RECORD* r = e->ExceptionRecord;
  const bool fault = (r->ExceptionCode & 0xF0000000u) == 0xC0000000u;  // an error, not a C++ exception or a notice
  if (fault && g_faultHook != nullptr && InUnloadingImage(r->ExceptionAddress) && !LibraryHasFrame())
    g_faultHook(e->ExceptionRecord);
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

namespace emu {
void FreePluginLibrary(void* module) {
  const auto base = reinterpret_cast<std::uintptr_t>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + static_cast<std::uintptr_t>(dos->e_lfanew));
  g_unloadingFrom = base;
  g_unloadingTo = base + nt->OptionalHeader.SizeOfImage;
  void* handler = AddVectoredExceptionHandler(1, OnUnloadFault);
  FreeLibrary(static_cast<HMODULE>(module));
  if (handler != nullptr) RemoveVectoredExceptionHandler(handler);
  g_unloadingFrom = g_unloadingTo = 0;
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
