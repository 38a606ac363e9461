// The DLLs' outside and layout, read from their files by the PE reader:
// - a 32-bit x86 PE DLL, exactly one export, REALPluginMain (undecorated),
//   and exactly the imports each plug-in needs, nothing more (no thread, lock
//   or start-up function among them);
// - the protections asked of the loader: DYNAMIC_BASE (with relocations to
//   apply), NX_COMPAT and NO_SEH; constants in a read-only .rdata, resources
//   read-only;
// - exactly the writable globals the code changes after load, each named
//   here with its size, found by symbol in the unstripped DLL: one more
//   global fails, even where it would fit in a section's padding, and so
//   does one that takes more room than its size and the padding up to the
//   next word. Either compiler's DLLs (Clang may split a global into pieces
//   of its own). The shipped copy has the same writable sections;
// - an empty constructor list, no static initialiser, an empty C++
//   initialiser table and no thread library: nothing of ours is meant to
//   run at load.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "pe/image.h"
#include "pe/source.h"
#include "tests/dll/dll_symbols.h"

namespace {

struct Global {
  std::string name;
  std::uint32_t size;
};

struct Plugin {
  const char* name;
  const char* dll;      // unstripped, as linked
  const char* shipped;  // stripped, as dist/win32/ ships it
  const char* symbols;  // nm -C --defined-only of the unstripped DLL
  std::map<std::string, std::vector<std::string>> imports;
  std::vector<Global> writable;
};

// The resolver, one cache per callback the plug-in binds, and in the
// sequence plug-in the two bytes of the kernel choice.
const Plugin kPlugins[] = {
    {"sequence", GELVO_DLL, GELVO_SHIPPED, GELVO_SYMBOLS,
     {{"MSVCRT.DLL", {"free", "malloc"}}},
     {{"seq::simd::(anonymous namespace)::g_check", 1},
      {"seq::simd::(anonymous namespace)::g_held", 1},
      {"frame::(anonymous namespace)::g_registerMethod", 4},
      {"frame::(anonymous namespace)::g_resolver", 4},
      {"frame::(anonymous namespace)::g_buildString", 4}}},
    {"graphics", VYR_DLL, VYR_SHIPPED, VYR_SYMBOLS,
     {{"USER32.DLL", {"GetActiveWindow", "GetMenu", "GetParent", "InvertRect", "SendMessageA"}}},
     {{"frame::(anonymous namespace)::g_registerMethod", 4},
      {"frame::(anonymous namespace)::g_resolver", 4},
      {"frame::(anonymous namespace)::g_registerClassExtension", 4},
      {"frame::(anonymous namespace)::g_graphicsDC", 4}}},
};

void PrintTo(const Plugin& p, std::ostream* os) { *os << p.name; }

using dll_symbols::Symbol;

// The file read, with its source kept for reading words at an address.
struct Read {
  std::unique_ptr<pe::FileSource> file;
  pe::Image image;
};

Read ReadDll(const char* path) {
  auto opened = pe::FileSource::Open(path);
  if (auto* error = std::get_if<std::string>(&opened)) ADD_FAILURE() << path << ": " << *error;
  if (!std::holds_alternative<std::unique_ptr<pe::FileSource>>(opened)) return {};
  Read r{std::move(std::get<std::unique_ptr<pe::FileSource>>(opened)), {}};
  auto image = pe::Read(*r.file);
  if (auto* error = std::get_if<std::string>(&image)) ADD_FAILURE() << path << ": " << *error;
  else r.image = std::move(std::get<pe::Image>(image));
  return r;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return s;
}

// Loaded sections the code may write, the import table aside (the loader
// fills it in, and nothing of ours is in it).
std::vector<pe::Section> Writable(const pe::Image& image) {
  std::vector<pe::Section> writable;
  for (const pe::Section& s : image.sections)
    if (s.Writable() && s.name != ".idata") writable.push_back(s);
  return writable;
}

// The global a symbol belongs to. Clang may split a global of several
// members (a std::atomic is one) into pieces named by its mangled name and
// a piece number, "_ZN...E.0", which nm does not demangle: such a piece is
// a part of the global it came from.
std::string GlobalOf(const std::string& symbol) {
  const std::size_t dot = symbol.rfind('.');
  if (!symbol.starts_with("_Z") || dot == std::string::npos || dot + 1 == symbol.size() ||
      !std::all_of(symbol.begin() + static_cast<std::ptrdiff_t>(dot) + 1, symbol.end(),
                   [](char c) { return c >= '0' && c <= '9'; }))
    return symbol;
  int status = -1;
  char* name = abi::__cxa_demangle(symbol.substr(0, dot).c_str(), nullptr, nullptr, &status);
  std::string global = status == 0 && name != nullptr ? name : symbol;
  std::free(name);
  return global;
}

class DllLayout : public ::testing::TestWithParam<Plugin> {};

TEST(DllLayoutPieces, ArePartsOfTheGlobalTheyCameFrom) {
  for (const auto& [symbol, global] : {
           std::pair<std::string, std::string>{"_ZN5frame12_GLOBAL__N_110g_resolverE.0", "frame::(anonymous namespace)::g_resolver"},
           {"_ZN3seq4simd12_GLOBAL__N_16g_heldE.12", "seq::simd::(anonymous namespace)::g_held"},
           {"frame::(anonymous namespace)::g_resolver", "frame::(anonymous namespace)::g_resolver"},
           {"_ZN5frame12_GLOBAL__N_110g_resolverE.", "_ZN5frame12_GLOBAL__N_110g_resolverE."},
           {"_ZN5frame12_GLOBAL__N_110g_resolverE.x0", "_ZN5frame12_GLOBAL__N_110g_resolverE.x0"},
           {"_Znot.0", "_Znot.0"},
           {"local.0", "local.0"}})
    EXPECT_EQ(GlobalOf(symbol), global) << symbol;
}

TEST_P(DllLayout, IsA32BitDllWithOneExportAndItsImportsOnly) {
  const Plugin& p = GetParam();
  for (const char* path : {p.dll, p.shipped}) {
    const pe::Image image = ReadDll(path).image;
    EXPECT_EQ(image.machine, pe::kMachineI386) << path;
    EXPECT_FALSE(image.wide) << path;
    EXPECT_TRUE(image.IsDll()) << path;
    EXPECT_EQ(image.exports, std::vector<std::string>{"REALPluginMain"}) << path;
    std::map<std::string, std::vector<std::string>> imports;
    for (const pe::ImportedLibrary& library : image.imports)
      for (const pe::ImportedName& name : library.names)
        imports[Upper(library.name)].push_back(name.name.empty() ? std::string("#").append(std::to_string(name.ordinal)) : name.name);
    for (auto& [library, names] : imports) std::sort(names.begin(), names.end());
    EXPECT_EQ(imports, p.imports) << path;
  }
}

TEST_P(DllLayout, AsksForTheLoaderProtectionsAndKeepsConstantsReadOnly) {
  const Plugin& p = GetParam();
  for (const char* path : {p.dll, p.shipped}) {
    const pe::Image image = ReadDll(path).image;
    for (const auto& [bit, name] : {std::pair{0x40, "DYNAMIC_BASE"}, {0x100, "NX_COMPAT"}, {0x400, "NO_SEH"}})
      EXPECT_NE(image.dllCharacteristics & bit, 0) << path << " lacks " << name;
    EXPECT_GT(image.relocations, 0u) << path << ": DYNAMIC_BASE without relocations";
    for (const char* name : {".rdata", ".rsrc", ".text"}) {
      const pe::Section* s = image.Find(name);
      ASSERT_NE(s, nullptr) << path << " has no " << name;
      EXPECT_FALSE(s->Writable()) << path << ": " << name << " is writable";
    }
  }
}

TEST_P(DllLayout, HasExactlyItsWritableGlobals) {
  const Plugin& p = GetParam();
  const pe::Image image = ReadDll(p.dll).image;
  const std::vector<pe::Section> writable = Writable(image);
  // Every symbol placed in a writable section, but for the section's own
  // name and the linker's markers (_bss_start__ and the like), sized up to
  // the next one or the section's end.
  std::vector<Symbol> inside;
  std::vector<std::uint64_t> ends;
  for (const Symbol& s : dll_symbols::Read(p.symbols)) {
    if (s.name.empty() || s.name[0] == '.' || (s.name[0] == '_' && s.name.ends_with("__"))) continue;
    const std::uint64_t rva = std::uint64_t{s.address} - image.imageBase;
    for (const pe::Section& section : writable)
      if (rva >= section.virtualAddress && rva < std::uint64_t{section.virtualAddress} + section.virtualSize) {
        inside.push_back({static_cast<std::uint32_t>(rva), s.type, s.name});
        ends.push_back(std::uint64_t{section.virtualAddress} + section.virtualSize);
      }
  }
  std::vector<std::size_t> order(inside.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return inside[a].address < inside[b].address; });
  // Each global's room: what its pieces span, and how many there are.
  struct Room {
    std::uint64_t bytes = 0;
    std::uint32_t pieces = 0;
  };
  std::map<std::string, Room> rooms;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::size_t i = order[k];
    const std::uint64_t next = k + 1 < order.size() ? std::min<std::uint64_t>(inside[order[k + 1]].address, ends[i]) : ends[i];
    Room& room = rooms[GlobalOf(inside[i].name)];
    room.bytes += next - inside[i].address;
    ++room.pieces;
  }
  // Exactly the globals wanted, each taking its size and less than a word
  // of padding after each of its pieces.
  std::vector<std::string> names, wantNames;
  for (const auto& [name, room] : rooms) names.push_back(name);
  for (const Global& g : p.writable) wantNames.push_back(g.name);
  std::sort(wantNames.begin(), wantNames.end());
  EXPECT_EQ(names, wantNames);
  for (const Global& g : p.writable) {
    const auto room = rooms.find(g.name);
    if (room == rooms.end()) continue;
    EXPECT_GE(room->second.bytes, g.size) << g.name;
    EXPECT_LT(room->second.bytes, g.size + 4u * room->second.pieces)
        << g.name << ": " << room->second.bytes << " bytes in " << room->second.pieces << " pieces for " << g.size;
  }

  // The shipped copy: the same writable sections, no larger.
  const pe::Image shipped = ReadDll(p.shipped).image;
  const std::vector<pe::Section> shippedWritable = Writable(shipped);
  ASSERT_EQ(shippedWritable.size(), writable.size());
  for (std::size_t i = 0; i < writable.size(); ++i) {
    EXPECT_EQ(shippedWritable[i].name, writable[i].name);
    EXPECT_EQ(shippedWritable[i].virtualAddress, writable[i].virtualAddress);
    EXPECT_EQ(shippedWritable[i].virtualSize, writable[i].virtualSize);
  }
}

TEST_P(DllLayout, HasAnEmptyConstructorList) {
  const Plugin& p = GetParam();
  const Read dll = ReadDll(p.dll);
  const std::vector<Symbol> symbols = dll_symbols::Read(p.symbols);
  const auto list = std::find_if(symbols.begin(), symbols.end(), [](const Symbol& s) { return s.name == "__CTOR_LIST__"; });
  if (list == symbols.end()) return;  // no list at all
  const std::uint32_t rva = static_cast<std::uint32_t>(list->address - dll.image.imageBase);
  const pe::Section* s = dll.image.SectionAt(rva);
  ASSERT_NE(s, nullptr);
  // The linker lays the list out as -1, the constructors, 0.
  const auto word = [&](std::uint32_t k) {
    unsigned char b[4] = {};
    EXPECT_TRUE(dll.file->Read(std::uint64_t{s->rawOffset} + (rva - s->virtualAddress) + 4 * k, b, 4));
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
  };
  EXPECT_EQ(word(0), 0xffffffffu);
  EXPECT_EQ(word(1), 0u) << "a constructor at load: 0x" << std::hex << word(1);
}

// Nothing of ours runs at load and no thread library came in, by the
// symbols: no static initialiser, an empty C++ initialiser table where the
// start-up has one (.CRT$XCA to .CRT$XCZ), no pthread or winpthread symbol.
// (The mingw-w64 DLL start-up would bring critical sections and TlsGetValue
// for its list of thread-key destructors; the plug-ins link without it.)
TEST_P(DllLayout, RunsNothingOfItsOwnAtLoad) {
  const std::vector<Symbol> symbols = dll_symbols::Read(GetParam().symbols);
  ASSERT_FALSE(symbols.empty()) << "no symbols in " << GetParam().symbols;
  const Symbol* xca = nullptr;
  const Symbol* xcz = nullptr;
  for (const Symbol& s : symbols) {
    EXPECT_TRUE(s.name.find("_GLOBAL__sub_I_") == std::string::npos && s.name.find("_GLOBAL__I_") == std::string::npos &&
                !s.name.starts_with("global constructors keyed to"))
        << "a static initialiser: " << s.name;
    std::string lower = s.name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(lower.find("pthread"), std::string::npos) << "a thread library symbol: " << s.name;
    if (s.name == ".CRT$XCA") xca = &s;
    if (s.name == ".CRT$XCZ") xcz = &s;
  }
  if (xca != nullptr && xcz != nullptr) {
    EXPECT_LE(xcz->address - xca->address, 4u) << "the C++ initialiser table has entries";
  }
}

INSTANTIATE_TEST_SUITE_P(Plugins, DllLayout, ::testing::ValuesIn(kPlugins),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
