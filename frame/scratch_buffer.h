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
  ScratchBuffer() noexcept = default;
  explicit ScratchBuffer(std::size_t size) noexcept { Allocate(size); }
  ~ScratchBuffer() { Release(); }
  ScratchBuffer(const ScratchBuffer&) = delete;
  ScratchBuffer& operator=(const ScratchBuffer&) = delete;

  // Allocates size bytes; a request for 0 still gives a valid block (of one
  // byte, as malloc(0) may give null). On failure the holder stays empty.
  void Allocate(std::size_t size) noexcept {
    Release();
    data_ = static_cast<std::uint8_t*>(std::malloc(size > 0 ? size : 1));
    if (data_ == nullptr) return;
    size_ = size;
    capacity_ = size;
  }

  void Release() noexcept {
    if (data_ == nullptr) return;
    std::free(data_);
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
  }

  std::uint8_t* data() const noexcept { return data_; }
  std::size_t size() const noexcept { return size_; }
  std::size_t capacity() const noexcept { return capacity_; }
  explicit operator bool() const noexcept { return data_ != nullptr; }

 private:
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace frame
