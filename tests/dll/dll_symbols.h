// The symbols of an unstripped DLL, as the build lists them beside the tests
// (nm -C --defined-only: "address type name" a line): the one reader the DLL
// checks share.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace dll_symbols {

struct Symbol {
  std::uint32_t address;
  char type;  // nm's letter: T text, R read-only data, D data, B bss, ...
  std::string name;
};

// Every symbol of the list at path, in its order; lines of another shape
// are passed over, and a file that cannot be read gives none.
inline std::vector<Symbol> Read(const char* path) {
  std::vector<Symbol> symbols;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string address, type, name;
    if (!(fields >> address >> type) || type.size() != 1) continue;
    std::getline(fields >> std::ws, name);
    symbols.push_back({static_cast<std::uint32_t>(std::stoul(address, nullptr, 16)), type[0], name});
  }
  return symbols;
}

}  // namespace dll_symbols
