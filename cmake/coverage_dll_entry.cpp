// The entry of a coverage build's plug-in DLL, which is never shipped. The
// plug-in's own PluginDllEntry runs no start-up code, so gcov's counters in
// its objects would never be registered, nor written when it unloads. This
// entry runs the DLL's constructors (gcov registering each object) when it
// is loaded and its destructors (gcov writing the counters) when it is
// unloaded, around the plug-in's own entry.
extern "C" {
// The constructor and destructor lists GNU ld lays out for a PE image: a
// count (or -1), the functions, and a null.
extern void (*__CTOR_LIST__[])();
extern void (*__DTOR_LIST__[])();

int __stdcall PluginDllEntry(void* module, unsigned long reason, void* reserved);

int __stdcall CoverageDllEntry(void* module, unsigned long reason, void* reserved) {
  constexpr unsigned long kProcessDetach = 0, kProcessAttach = 1;
  if (reason == kProcessAttach) {
    unsigned long n = 0;
    while (__CTOR_LIST__[n + 1] != nullptr) ++n;
    for (; n > 0; --n) __CTOR_LIST__[n]();  // the last first, as the C runtime runs them
  }
  const int agreed = PluginDllEntry(module, reason, reserved);
  if (reason == kProcessDetach)
    for (unsigned long i = 1; __DTOR_LIST__[i] != nullptr; ++i) __DTOR_LIST__[i]();
  return agreed;
}
}
