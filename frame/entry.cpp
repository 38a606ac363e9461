// The library's one export.
#include "frame/entry.h"

#include "frame/callbacks.h"

HOST_EXPORT void HOST_ENTRY REALPluginMain(host::Resolver resolver) {
  frame::SetResolver(resolver);
  if (resolver == nullptr) return;
  // Asked afresh, not cached: the entry runs once.
  const auto registerVersion =
      reinterpret_cast<host::RegisterPluginVersion::Fn>(resolver(host::RegisterPluginVersion::kName));
  if (registerVersion == nullptr) return;
  registerVersion(host::kPluginVersion);
  // A host that cannot take methods gets no registration at all.
  if (!frame::CanRegisterMethods()) return;
  frame::RegisterPlugin();
}

#if defined(_WIN32)
// The DLL's entry point, in place of the C runtime's DLL start-up: the
// plug-in has nothing to set up or tear down (no constructors, no atexit
// handlers, no thread-local data, no runtime relocations), so it only
// agrees to every attach and detach. Without the runtime's start-up the
// library takes no critical section, registers no TLS callback and
// allocates nothing when it is loaded.
extern "C" int __stdcall PluginDllEntry(void* /*module*/, unsigned long /*reason*/, void* /*reserved*/) {
  return 1;
}
#endif
