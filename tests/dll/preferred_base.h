// A DLL's preferred base and image size, read from the PE header of its
// file, and the reservation of that range, which makes the loader put the
// DLL elsewhere and apply its relocations.
#pragma once

#include <windows.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace dll_tests {

struct ImageRange {
  std::uint32_t base = 0;
  std::uint32_t size = 0;
};

inline std::optional<ImageRange> PreferredRange(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const auto read32 = [&](std::streamoff at) -> std::optional<std::uint32_t> {
    unsigned char b[4] = {};
    if (!in.seekg(at) || !in.read(reinterpret_cast<char*>(b), 4)) return std::nullopt;
    return static_cast<std::uint32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24);
  };
  const auto pe = read32(0x3c);
  if (!pe) return std::nullopt;
  const auto signature = read32(*pe);
  // Optional header (PE32) at +24: ImageBase at +28, SizeOfImage at +56.
  const auto base = read32(*pe + 24 + 28);
  const auto size = read32(*pe + 24 + 56);
  if (!signature || *signature != 0x4550 || !base || !size) return std::nullopt;
  return ImageRange{*base, *size};
}

// Reserves the DLL's preferred range for the rest of the process; an error
// text on failure.
inline std::optional<std::string> TakePreferredBase(const std::string& path) {
  const auto range = PreferredRange(path);
  if (!range) return "cannot read the PE header of " + path;
  void* at = reinterpret_cast<void*>(static_cast<std::uintptr_t>(range->base));
  if (VirtualAlloc(at, range->size, MEM_RESERVE, PAGE_NOACCESS) != at)
    return "cannot reserve the preferred base of " + path + " (error " + std::to_string(GetLastError()) + ")";
  return std::nullopt;
}

}  // namespace dll_tests
