// After load, the plug-ins' constants are on read-only pages: the method
// records and their declaration texts as the host received them, the class
// extension record, and every data symbol of the project's code that is not
// in the zero-filled section (the kernel tables and lists, the lookup and
// name tables), located through the unstripped DLL's symbols. A write into
// any of them would change what a method answers; there it faults instead.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "emulator/host.h"
#include "emulator/library.h"
#include "tests/dll/dll_symbols.h"
#include "tests/dll/preferred_base.h"

namespace {

struct Plugin {
  const char* name;
  const char* dll;      // as shipped
  const char* symbols;  // nm -C of the unstripped DLL
};

constexpr Plugin kPlugins[] = {
    {"sequence", GELVO_PLUGIN_PATH, GELVO_SYMBOLS_PATH},
    {"graphics", VYR_PLUGIN_PATH, VYR_SYMBOLS_PATH},
};

void PrintTo(const Plugin& p, std::ostream* os) { *os << p.name; }

using dll_symbols::Symbol;

bool ReadOnly(const void* p) {
  MEMORY_BASIC_INFORMATION info{};
  if (VirtualQuery(p, &info, sizeof info) != sizeof info || info.State != MEM_COMMIT) return false;
  return info.Protect == PAGE_READONLY || info.Protect == PAGE_EXECUTE_READ;
}

class ConstantsAfterLoad : public ::testing::TestWithParam<Plugin> {};

TEST_P(ConstantsAfterLoad, AreOnReadOnlyPages) {
  const Plugin& plugin = GetParam();
  auto opened = emu::Library::Open(plugin.dll);
  ASSERT_TRUE(std::holds_alternative<emu::Library>(opened)) << std::get<std::string>(opened);
  const emu::Library library = std::move(std::get<emu::Library>(opened));
  emu::Host host;
  host.Load(library.entry());
  ASSERT_FALSE(host.methods().empty());

  for (const emu::RegisteredMethod& m : host.methods()) {
    EXPECT_TRUE(ReadOnly(m.record)) << "method record of " << m.declarationText;
    EXPECT_TRUE(ReadOnly(m.copy.declaration)) << "declaration text " << m.declarationText;
  }
  for (const emu::RegisteredClassExtension& e : host.extensions()) {
    EXPECT_TRUE(ReadOnly(e.record)) << "class extension record of " << e.className;
    for (const emu::RegisteredMethod& m : e.methods) EXPECT_TRUE(ReadOnly(m.record)) << m.declarationText;
  }

  // Where it was loaded, and where its symbols say it would have been.
  MEMORY_BASIC_INFORMATION entry{};
  ASSERT_EQ(VirtualQuery(reinterpret_cast<const void*>(library.entry()), &entry, sizeof entry), sizeof entry);
  const auto loaded = reinterpret_cast<std::uintptr_t>(entry.AllocationBase);
  const std::vector<Symbol> symbols = dll_symbols::Read(plugin.symbols);
  const auto preferred = dll_tests::PreferredRange(plugin.dll);
  ASSERT_TRUE(preferred) << plugin.dll;
  const std::uint32_t imageBase = preferred->base;

  int checked = 0;
  for (const Symbol& s : symbols) {
    // Initialised data of ours (a C++ name); b and B are the zero-filled
    // words the code changes.
    const bool data = s.type == 'r' || s.type == 'R' || s.type == 'd' || s.type == 'D';
    if (!data || s.name.find("::") == std::string::npos) continue;
    const auto at = reinterpret_cast<const void*>(loaded + (s.address - imageBase));
    EXPECT_TRUE(ReadOnly(at)) << s.name << " (" << s.type << ") is writable after load";
    ++checked;
  }
  EXPECT_GT(checked, 0) << "no data symbols in " << plugin.symbols;
  std::printf("%s at 0x%08lx: %d data symbols and %zu method records read-only\n", plugin.name,
              static_cast<unsigned long>(loaded), checked, host.methods().size());
}

INSTANTIATE_TEST_SUITE_P(Plugins, ConstantsAfterLoad, ::testing::ValuesIn(kPlugins),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
