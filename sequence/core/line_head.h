// Where a codon kernel's call over a long input is split so that the
// kernel's loop runs on whole 64-byte lines of input: the host's text lies
// at an odd address, so without the split every vector load of a call
// straddles two lines, and the codon loops, which load each vector more
// than once and shuffle across it, pay for it most (the letters-to-names
// loop at 16 KiB ran about a quarter faster on whole lines). The head, the
// codons up to the first line boundary, goes to a call of its own first.
// Below kLineHeadFrom bytes the second call costs more than the straddling
// loads do, and the input goes whole to one call; the byte-for-byte kernels
// gained nothing measurable from the split and take no head.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace seq {

inline constexpr std::size_t kLineBytes = 64;
inline constexpr std::size_t kLineHeadFrom = 3072;  // measured: 2 KiB lost a few per cent, 4 KiB gained up to a tenth

// The bytes before the first 64-byte line boundary at or after src, in
// whole units of `unit` bytes (1, or 3 for codons; a unit then may straddle
// the boundary before the first whole line: the head is the least multiple
// of unit that ends on a boundary, under 3 * 64 bytes); 0 when n, the bytes
// the call reads, is under kLineHeadFrom. Complexity: constant.
inline std::size_t LineHead(const void* src, std::size_t n, std::size_t unit = 1) noexcept {
  if (n < kLineHeadFrom) return 0;
  const std::size_t toLine = (kLineBytes - reinterpret_cast<std::uintptr_t>(src) % kLineBytes) % kLineBytes;
  std::size_t head = toLine;
  while (head % unit != 0) head += kLineBytes;
  return head;
}

// Runs run(at, len) over the n bytes at src in pieces: first the head
// (LineHead(src, n, unit)) when there is one and it is shorter than piece,
// then pieces of piece bytes (a multiple of unit), the last one shorter.
// Stops at the first run that returns false and returns false; true when
// every piece ran (and for n = 0, where none does).
template <typename Run>
inline bool InLinePieces(const void* src, std::size_t n, std::size_t unit, std::size_t piece, Run&& run) noexcept {
  const std::size_t head = LineHead(src, n, unit);
  for (std::size_t at = 0, step = head != 0 && head < piece ? head : piece, len = 0; at < n; at += len, step = piece) {
    len = std::min(step, n - at);
    if (!run(at, len)) return false;
  }
  return true;
}

// The same with no limit on a piece: the head, then the rest.
template <typename Run>
inline bool InLinePieces(const void* src, std::size_t n, std::size_t unit, Run&& run) noexcept {
  return InLinePieces(src, n, unit, SIZE_MAX, static_cast<Run&&>(run));
}

}  // namespace seq
