// The common shape of every sequence method that returns a host string:
// read the input, allocate a scratch buffer, compute into it, build the
// result, and fall back to the empty host string on any failure. No
// exception leaves these helpers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "frame/host_string.h"
#include "frame/scratch_buffer.h"

namespace gelvo {

// The empty host string, or null when the host cannot build one.
inline host::String Fallback() noexcept {
  try {
    return frame::EmptyString();
  } catch (...) {
    return nullptr;
  }
}

// Builds the result from the first `count` bytes of the buffer.
inline host::String Build(const frame::ScratchBuffer& buffer, std::size_t count) noexcept {
  try {
    return frame::BuildString(buffer.data(), count);
  } catch (...) {
    return Fallback();
  }
}

// One input string, one scratch buffer of `size` bytes (the input's length
// unless given). compute(text, out) returns the number of result bytes, or
// nullopt to take the fallback; whatever it wrote is then discarded.
template <class Compute>
host::String StringMethod(host::String in, Compute compute) noexcept {
  const frame::ByteView text = frame::ReadHostString(in);
  frame::ScratchBuffer out(text.size);
  if (!out) return Fallback();
  try {
    const std::optional<std::size_t> count = compute(text, out.data());
    if (!count) return Fallback();
    return Build(out, *count);
  } catch (...) {
    return Fallback();
  }
}

// One input string and two scratch buffers of its length: base codes first,
// then the result. compute(text, codes, out) as above. The second buffer is
// allocated even when the first failed; both are released, the result
// buffer first.
template <class Compute>
host::String TwoBufferStringMethod(host::String in, Compute compute) noexcept {
  const frame::ByteView text = frame::ReadHostString(in);
  frame::ScratchBuffer codes(text.size);
  frame::ScratchBuffer out(text.size);
  if (!codes || !out) return Fallback();
  try {
    const std::optional<std::size_t> count = compute(text, codes.data(), out.data());
    if (!count) return Fallback();
    return Build(out, *count);
  } catch (...) {
    return Fallback();
  }
}

}  // namespace gelvo
