// A DLL's preferred base and image size, read from its file by the PE
// reader, and the reservation of that range, which makes the loader put the
// DLL elsewhere and apply its relocations.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "pe/image.h"
#include "pe/source.h"

namespace dll_tests {

struct ImageRange {
  std::uint32_t base = 0;
  std::uint32_t size = 0;
};

inline std::optional<ImageRange> PreferredRange(const std::string& path) {
  auto opened = pe::FileSource::Open(path);
  if (!std::holds_alternative<std::unique_ptr<pe::FileSource>>(opened)) return std::nullopt;
  const auto image = pe::Read(*std::get<std::unique_ptr<pe::FileSource>>(opened));
  if (!std::holds_alternative<pe::Image>(image)) return std::nullopt;
  const pe::Image& i = std::get<pe::Image>(image);
  return ImageRange{static_cast<std::uint32_t>(i.imageBase), i.sizeOfImage};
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
