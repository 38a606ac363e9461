// A plug-in with the faults a plug-in author can make, for the runner's
// tests: methods whose declarations the runner cannot read (a parameter
// with no type, a space before the parentheses, a bare name) beside one it
// can, and a class extension of a class the runner cannot make (Widget),
// with one method of each kind; and, built with ODD_PLUGIN_CRASH, an entry
// that crashes before it registers anything, or, built with
// ODD_PLUGIN_BYREF_STRING, a method with a ByRef String parameter, which
// no command-line word can stand for, or, built with
// ODD_PLUGIN_CRASH_ON_LOAD, a library that crashes while the system loads
// it (in a constructor the loader runs), before any entry.
#include <cstdint>

#include "frame/host_abi.h"

namespace {

std::int32_t HOST_CDECL Seven() { return 7; }

const host::MethodDefinition kMethods[] = {
    {reinterpret_cast<const void*>(&Seven), nullptr, "Seven() As Integer"},
    {reinterpret_cast<const void*>(&Seven), nullptr, "Broken(inText As) As Integer"},
    {reinterpret_cast<const void*>(&Seven), nullptr, "Spaced (inText As String) As Integer"},
    {reinterpret_cast<const void*>(&Seven), nullptr, "Bare"},
#ifdef ODD_PLUGIN_BYREF_STRING
    {reinterpret_cast<const void*>(&Seven), nullptr, "Take(inText As String, ByRef outText As String) As Integer"},
#endif
};

const host::MethodDefinition kWidgetMethods[] = {
    {reinterpret_cast<const void*>(&Seven), nullptr, "Spin() As Integer"},
    {reinterpret_cast<const void*>(&Seven), nullptr, "Twist(inText As) As Integer"},
};

const host::ClassExtensionDefinition kWidget{
    host::kPluginVersion, "Widget", {}, kWidgetMethods, sizeof kWidgetMethods / sizeof kWidgetMethods[0], {}};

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
  const auto extend =
      reinterpret_cast<host::PluginRegisterClassExtension::Fn>(resolve(host::PluginRegisterClassExtension::kName));
  version(host::kPluginVersion);
  for (const host::MethodDefinition& m : kMethods) add(&m);
  extend(&kWidget);
}
