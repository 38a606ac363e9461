// The per-call output buffer of a string method.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace frame {

// Owns one block of bytes for the length of a method call. The block comes
// from malloc: its failure is a null pointer, which leaves the holder empty;
// the destructor releases the block on every way out.
//
// A buffer of kPlacedFrom to kPlacedUpTo bytes can be placed for the loop
// that fills it: its first byte at a given offset within a 4 KiB page, which
// the block, a page larger than the buffer, always holds. Placed blocks stay
// within 64 KiB: Wine's heap, like Windows', decommits the pages of a freed
// block beyond that, so a block a page past it could cost a call its page
// faults again. The string methods
// place their output against their input (sequence/string_method.h), so
// that wherever the heap puts the block
//  - the stores never fall 0 to a few hundred bytes ahead of the loads
//    modulo 4 KiB, where a load waits on an unrelated store (4K aliasing);
//  - the stores fall on whole 64-byte lines.
// Memory per call: size + kPage bytes from kPlacedFrom to kPlacedUpTo
// bytes, else max(size, 1) (BlockSize); of the page, at most kPage - 1
// bytes before the buffer go unused, and untouched.
class ScratchBuffer {
 public:
  static constexpr std::size_t kPage = 4096;
  static constexpr std::size_t kPlacedFrom = 512;
  static constexpr std::size_t kPlacedUpTo = 64 * 1024 - kPage;

  // Allocates size bytes; a request for 0 still gives a valid block (of one
  // byte, as malloc(0) may give null). On failure the holder stays empty.
  explicit ScratchBuffer(std::size_t size) noexcept : block_(Allocate(BlockSize(size, false))), data_(block_) {}

  // size bytes, from kPlacedFrom to kPlacedUpTo placed so that data() lies
  // at pageOffset modulo kPage.
  ScratchBuffer(std::size_t size, std::uintptr_t pageOffset) noexcept
      : block_(Allocate(BlockSize(size, true))), data_(block_) {
    if (block_ != nullptr && Placed(size))
      data_ = block_ + ((pageOffset - reinterpret_cast<std::uintptr_t>(block_)) & (kPage - 1));
  }
  ~ScratchBuffer() { std::free(block_); }
  ScratchBuffer(const ScratchBuffer&) = delete;
  ScratchBuffer& operator=(const ScratchBuffer&) = delete;

  // The bytes a buffer of size bytes asks malloc for, placed or not.
  static constexpr std::size_t BlockSize(std::size_t size, bool placed) noexcept {
    if (!placed || !Placed(size)) return size > 0 ? size : 1;
    return size + kPage;
  }

  std::uint8_t* data() const noexcept { return data_; }
  explicit operator bool() const noexcept { return data_ != nullptr; }

 private:
  static constexpr bool Placed(std::size_t size) noexcept { return size >= kPlacedFrom && size <= kPlacedUpTo; }
  static std::uint8_t* Allocate(std::size_t bytes) noexcept { return static_cast<std::uint8_t*>(std::malloc(bytes)); }

  std::uint8_t* const block_;
  std::uint8_t* data_;
};

}  // namespace frame
