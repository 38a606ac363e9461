// A plug-in with the faults a plug-in author can make, for the runner's
// tests: one method whose declaration the runner cannot read beside one it
// can, and, built with ODD_PLUGIN_CRASH, an entry that crashes before it
// registers anything, or, built with ODD_PLUGIN_BYREF_STRING, a method with
// a ByRef String parameter, which no command-line word can stand for, or,
// built with ODD_PLUGIN_CRASH_ON_LOAD, a library that crashes while the
// system loads it (in a constructor the loader runs), before any entry.
#include <cstdint>

#include "frame/host_abi.h"

namespace {

std::int32_t HOST_CDECL Seven() { return 7; }

const host::MethodDefinition kMethods[] = {
    {reinterpret_cast<const void*>(&Seven), nullptr, "Seven() As Integer"},
    {reinterpret_cast<const void*>(&Seven), nullptr, "Broken(inText As) As Integer"},
#ifdef ODD_PLUGIN_BYREF_STRING
    {reinterpret_cast<const void*>(&Seven), nullptr, "Take(inText As String, ByRef outText As String) As Integer"},
#endif
};

#if defined(ODD_PLUGIN_CRASH) || defined(ODD_PLUGIN_CRASH_ON_LOAD)
// Read at run time, so the store below is a plain write to a bad address.
volatile std::uintptr_t g_nowhere = 16;
#endif

#ifdef ODD_PLUGIN_CRASH_ON_LOAD
__attribute__((constructor)) void CrashWhileLoaded() { *reinterpret_cast<volatile int*>(g_nowhere) = 1; }
#endif

}  // namespace

HOST_EXPORT void HOST_ENTRY REALPluginMain(host::Resolver resolve) {
#ifdef ODD_PLUGIN_CRASH
  *reinterpret_cast<volatile int*>(g_nowhere) = 1;
#endif
  const auto version =
      reinterpret_cast<host::RegisterPluginVersion::Fn>(resolve(host::RegisterPluginVersion::kName));
  const auto add = reinterpret_cast<host::PluginRegisterMethod::Fn>(resolve(host::PluginRegisterMethod::kName));
  version(host::kPluginVersion);
  for (const host::MethodDefinition& m : kMethods) add(&m);
}
