// The per-call output buffer of a string method.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace frame {

// Owns one block of bytes for the length of a method call. The block comes
// from malloc: its failure is a null pointer, which leaves the holder empty
// (null pointer, size and capacity 0); the destructor releases the block on
// every way out.
class ScratchBuffer {
 public:
  // Allocates size bytes; a request for 0 still gives a valid block (of one
  // byte, as malloc(0) may give null). On failure the holder stays empty.
  explicit ScratchBuffer(std::size_t size) noexcept : data_(static_cast<std::uint8_t*>(std::malloc(size > 0 ? size : 1))) {
    if (data_ == nullptr) return;
    size_ = size;
    capacity_ = size;
  }
  ~ScratchBuffer() { Release(); }
  ScratchBuffer(const ScratchBuffer&) = delete;
  ScratchBuffer& operator=(const ScratchBuffer&) = delete;

  void Release() noexcept {
    if (data_ == nullptr) return;
    std::free(data_);
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
  }

  std::uint8_t* data() const noexcept { return data_; }
  explicit operator bool() const noexcept { return data_ != nullptr; }

 private:
  // The three fields of the holder: the block, the size asked for and the
  // capacity obtained, all 0 while it holds no block.
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace frame
