// Inside the PE reader: bounded reads of the file and of the image's
// addresses, shared by the header, table and resource readers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pe/image.h"

namespace pe::detail {

class Reader {
 public:
  Reader(const Source& source, Layout layout, const Image& image)
      : source_(source), layout_(layout), image_(image), textLeft_(source.Size()),
        wordsLeft_(source.Size() / 4 + 16) {}

  // Little-endian numbers at a file offset.
  std::optional<std::uint32_t> U(std::uint64_t at, int bytes) const;
  std::optional<std::uint64_t> U64(std::uint64_t at) const;

  // The source offset of the n bytes at rva, when all of them lie in the
  // headers or in one section's data.
  std::optional<std::uint64_t> Offset(std::uint64_t rva, std::uint64_t n) const;
  std::optional<std::uint32_t> At(std::uint64_t rva, int bytes) const {
    const auto at = Offset(rva, static_cast<std::uint64_t>(bytes));
    return at ? U(*at, bytes) : std::nullopt;
  }
  bool Bytes(std::uint64_t rva, void* dst, std::size_t n) const {
    const auto at = Offset(rva, n);
    return at && source_.Read(*at, dst, n);
  }

  // The NUL-terminated text at rva, at most `max` bytes before the NUL,
  // all within one section. Every byte kept counts against the file's size:
  // nullopt once names have taken more text than the file holds.
  std::optional<std::string> Text(std::uint32_t rva, std::size_t max);
  bool TextExhausted() const { return textLeft_ == 0; }

  // One more table word walked; false once the walk has read more words
  // than the file holds, which only tables sharing their words can do.
  bool Word() { return wordsLeft_ > 0 && wordsLeft_-- > 0; }

  const Image& image() const { return image_; }
  const Source& source() const { return source_; }

 private:
  const Source& source_;
  Layout layout_;
  const Image& image_;
  std::uint64_t textLeft_;
  std::uint64_t wordsLeft_;
};

// The noun for the file in a message: "DLL" or "PE program".
inline std::string Noun(const Image& image) { return image.IsDll() ? "DLL" : "PE program"; }
std::string Hex(std::uint64_t value);

// The tables: each gives an error text, empty when the table is sound.
std::string ReadExports(Reader& reader, Image& image);
std::string ReadImports(Reader& reader, Image& image);
std::string ReadRelocations(Reader& reader, Image& image);
std::string ReadResources(Reader& reader, Image& image);

}  // namespace pe::detail
