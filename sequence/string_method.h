// The common shape of every sequence method that returns a host string:
// read the input, allocate a scratch buffer, compute into it, build the
// result, and fall back to the empty host string on any failure. Failure is
// a null block or a computation that gives no count; nothing here throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "frame/host_string.h"
#include "frame/scratch_buffer.h"

namespace gelvo {

// The empty host string, or null when the host cannot build one.
inline host::String Fallback() noexcept { return frame::EmptyString(); }

// The result from the first `count` bytes of the buffer, or the fallback
// when the computation gave no count, so whatever it wrote is discarded.
inline host::String Result(const frame::ScratchBuffer& out, std::optional<std::size_t> count) noexcept {
  return count ? frame::BuildString(out.data(), *count) : Fallback();
}

// One input string and one scratch buffer of its length. compute(text, out)
// returns the number of result bytes, or nullopt to take the fallback.
template <class Compute>
host::String StringMethod(host::String in, Compute compute) noexcept {
  const frame::ByteView text = frame::ReadHostString(in);
  frame::ScratchBuffer out(text.size);
  if (!out) return Fallback();
  return Result(out, compute(text, out.data()));
}

}  // namespace gelvo
