// Linked into a plug-in test program, this makes its run a relocated one
// when PLUGIN_TESTS_RELOCATE is set: before any test, the preferred base of
// every plug-in the program loads is reserved, so that each load of the DLL
// lands elsewhere and runs through its relocations, as it does on Windows
// with address-space randomisation. Wine otherwise always loads a DLL at its
// preferred base. A load that still lands there fails the run.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/dll/preferred_base.h"

namespace {

constexpr const char* kPlugins[] = {
#ifdef GELVO_PLUGIN_PATH
    GELVO_PLUGIN_PATH,
#endif
#ifdef VYR_PLUGIN_PATH
    VYR_PLUGIN_PATH,
#endif
};

class Relocated : public ::testing::Environment {
 public:
  void SetUp() override {
    if (std::getenv("PLUGIN_TESTS_RELOCATE") == nullptr) return;
    for (const char* path : kPlugins) {
      const auto error = dll_tests::TakePreferredBase(path);
      ASSERT_FALSE(error) << *error;
      const HMODULE module = LoadLibraryA(path);
      ASSERT_NE(module, nullptr) << path << ": error " << GetLastError();
      const auto preferred = dll_tests::PreferredRange(path);
      const auto at = reinterpret_cast<std::uintptr_t>(module);
      FreeLibrary(module);
      ASSERT_NE(at, preferred->base) << path << " was loaded at its preferred base all the same";
      std::printf("%s: preferred base 0x%08x taken, loaded at 0x%08lx\n", path, preferred->base,
                  static_cast<unsigned long>(at));
    }
  }
};

[[maybe_unused]] ::testing::Environment* const kRelocated = ::testing::AddGlobalTestEnvironment(new Relocated);

}  // namespace
