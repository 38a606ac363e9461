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
#include "sequence/core/line_head.h"

namespace gelvo {

// The empty host string, or null when the host cannot build one.
inline host::String Fallback() noexcept { return frame::EmptyString(); }

// The result from the first `count` bytes of the buffer, or the fallback
// when the computation gave no count, so whatever it wrote is discarded.
inline host::String Result(const frame::ScratchBuffer& out, std::optional<std::size_t> count) noexcept {
  return count ? frame::BuildString(out.data(), *count) : Fallback();
}

// How a method's output follows its input, and so where its scratch
// buffer's first byte goes within its page (see frame::ScratchBuffer):
// - kForward: output byte k from input byte lead + k on (or, for the
//   filters, fewer): the output one 64-byte line before that input byte's
//   offset, so that its stores, a word or a vector past the codon or block
//   at hand included, stay behind the loads modulo 4 KiB, and from the
//   input's first line boundary on, where the codon loops start
//   (sequence/core/line_head.h), fall on whole lines;
// - kBackward: output byte size - 1 - k from input byte k: the output ends
//   on the line boundary at or before the input's start offset mirrored,
//   so that its stores, running down as the loads run up, fall on whole
//   lines.
// (Each measured against the alternatives: a forward output on the line
// boundary before an odd input made the methods on text up to a fifth
// slower; at the input's very offset, a codon's name stored as a word
// waited on the next codon's load; a backward output's end at the very
// mirrored offset, up to a fifth slower.)
enum class Flow : std::uint8_t { kForward, kBackward };

inline std::uintptr_t OutputPageOffset(const frame::ByteView& text, Flow flow, std::size_t lead) noexcept {
  constexpr std::uintptr_t kLine = seq::kLineBytes;
  const auto at = reinterpret_cast<std::uintptr_t>(text.data);
  return flow == Flow::kForward ? at + lead - kLine : ((std::uintptr_t{0} - at) & ~(kLine - 1)) - text.size;
}

// One input string and one scratch buffer of its length, placed for the way
// the output follows the input. compute(text, out) returns the number of
// result bytes, or nullopt to take the fallback.
template <class Compute>
host::String StringMethod(host::String in, Compute compute, Flow flow = Flow::kForward, std::size_t lead = 0) noexcept {
  const frame::ByteView text = frame::ReadHostString(in);
  frame::ScratchBuffer out(text.size, OutputPageOffset(text, flow, lead));
  if (!out) return Fallback();
  return Result(out, compute(text, out.data()));
}

}  // namespace gelvo
