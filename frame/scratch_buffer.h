// The per-call output buffer of a string method.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace frame {

// Owns one block of bytes for the length of a method call. The block comes
// from malloc: its failure is a null pointer, which leaves the holder empty;
// the destructor releases the block on every way out.
class ScratchBuffer {
 public:
  // Allocates size bytes; a request for 0 still gives a valid block (of one
  // byte, as malloc(0) may give null). On failure the holder stays empty.
  explicit ScratchBuffer(std::size_t size) noexcept
      : data_(static_cast<std::uint8_t*>(std::malloc(size > 0 ? size : 1))) {}
  ~ScratchBuffer() { std::free(data_); }
  ScratchBuffer(const ScratchBuffer&) = delete;
  ScratchBuffer& operator=(const ScratchBuffer&) = delete;

  std::uint8_t* data() const noexcept { return data_; }
  explicit operator bool() const noexcept { return data_ != nullptr; }

 private:
  std::uint8_t* const data_;
};

}  // namespace frame
