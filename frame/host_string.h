// Reading and building host strings.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/host_abi.h"

namespace frame {

// The text of a host string: its bytes and length. Never owns anything.
struct ByteView {
  const std::uint8_t* data;
  std::size_t size;
};

// Reads a host string by its record: text at buffer + kTextOffset, length at the
// length word. A null handle, a null buffer, a negative length or one beyond
// the host's 32-bit Integer reads as empty text.
ByteView ReadHostString(host::String handle) noexcept;

// Asks the host for a new string holding a copy of the bytes. Returns null
// when the host has no REALBuildString. A length beyond what the host's
// 32-bit length can hold gives the empty host string, never a shortened one.
host::String BuildString(const void* bytes, std::size_t length) noexcept;

// The empty host string, built from a static empty text.
host::String EmptyString() noexcept;

}  // namespace frame
