// The callbacks a host emulator offers, named and typed by the host
// interface header: a table of them, and the lookup its resolver makes.
#pragma once

#include <cstddef>
#include <cstring>

#include "frame/host_abi.h"

namespace emu {

struct OfferedCallback {
  const char* name;
  void* address;
};

// One row of the table: the function must have the callback's type, or the
// row does not compile.
template <class Callback>
OfferedCallback Offer(typename Callback::Fn function) noexcept {
  return OfferedCallback{Callback::kName, reinterpret_cast<void*>(function)};
}

// The address offered under a name, or null.
template <std::size_t N>
void* Lookup(const OfferedCallback (&offered)[N], const char* name) noexcept {
  for (const OfferedCallback& callback : offered)
    if (std::strcmp(callback.name, name) == 0) return callback.address;
  return nullptr;
}

}  // namespace emu
