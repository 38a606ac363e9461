// Calling plug-in code the way a 32-bit Windows host may: the calling
// convention there promises only a 4-byte aligned stack, while our own
// compiler keeps 16. Calling through a stack that is deliberately 4, 8 or
// 12 bytes off 16 makes a plug-in that assumes more show it in the tests.
#pragma once

#include "frame/host_abi.h"

#if HOST_TARGET_IS_WIN32
namespace emu {

// Calls the cdecl function `fn` with `count` word arguments on a stack
// that is `offset` bytes (0 to 15, a multiple of 4) past a 16-byte
// boundary before the call, and returns EAX.
extern "C" host::Word emu_call_misaligned_at(const void* fn, const host::Word* args, int count, int offset);

// Each call sets up an exception frame around the plug-in's code: a fault
// that none of the plug-in's own frames handles calls `hook` with its
// EXCEPTION_RECORD there, before the system's last-chance filter (which a
// plug-in can take away). Null (the default) leaves it to the system.
void SetPluginFaultHook(void (*hook)(void* record));

// Runs body(context) inside the same exception frame, for code that calls
// the plug-in itself (the bench times its calls without this file's
// calls). `body` must not throw: no unwinding crosses the frame.
void InPluginFrame(void (*body)(void*), void* context);

// Unloads a plug-in library. The system's loader catches a fault in the
// library's detach itself, so that the unload seems to succeed; here a
// handler that sees each fault first calls the hook with a fault in the
// library's own code for which the library set up no frame of its own
// (none of its handlers is on the thread's chain), as the frame around a
// call does.
void FreePluginLibrary(void* module);

// The offsets a 32-bit host's stack may have; tests cycle through them.
inline constexpr int kMisalignments[] = {4, 8, 12};

// The same, 4 bytes off 16.
inline host::Word emu_call_misaligned(const void* fn, const host::Word* args, int count) {
  return emu_call_misaligned_at(fn, args, count, 4);
}

}  // namespace emu
#endif
