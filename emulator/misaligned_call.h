// Calling plug-in code the way a 32-bit Windows host may: the calling
// convention there promises only a 4-byte aligned stack, while our own
// compiler keeps 16. Calling through a stack that is deliberately 4 bytes
// off 16 makes a plug-in that assumes more show it in the tests.
#pragma once

#include "frame/host_abi.h"

#if HOST_TARGET_IS_WIN32
namespace emu {

// Calls the cdecl function `fn` with `count` word arguments on a stack
// that is 4 bytes past a 16-byte boundary, and returns EAX.
extern "C" host::Word emu_call_misaligned(const void* fn, const host::Word* args, int count);

}  // namespace emu
#endif
