// Input splitting and checks shared by the fuzz targets.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

#define FUZZ_CHECK(cond)                                                       \
  do {                                                                         \
    if (!(cond)) {                                                             \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                            \
    }                                                                          \
  } while (0)

// Takes values off the front of the fuzzer's input; missing bytes read as 0.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t Byte() {
    if (size_ == 0) return 0;
    --size_;
    return *data_++;
  }

  std::int32_t Int32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
    std::int32_t out;
    std::memcpy(&out, &v, sizeof out);
    return out;
  }

  // Up to n of the remaining bytes, in a buffer of exactly that size so the
  // sanitizer sees any read past it.
  Bytes Take(std::size_t n) {
    if (n > size_) n = size_;
    Bytes out(data_, data_ + n);
    data_ += n;
    size_ -= n;
    return out;
  }

  Bytes Rest() { return Take(size_); }
  std::size_t Remaining() const { return size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

}  // namespace fuzz
