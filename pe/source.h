// Where a PE reader gets its bytes: a range of memory, or a file read a
// block at a time (never read whole, so a file padded to any size costs
// only the blocks the reader asks for).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <variant>

namespace pe {

class Source {
 public:
  virtual ~Source() = default;
  virtual std::uint64_t Size() const = 0;
  // Copies n bytes from offset `at`; false, copying nothing, when any of
  // them lies past the end.
  virtual bool Read(std::uint64_t at, void* dst, std::size_t n) const = 0;
};

class MemorySource final : public Source {
 public:
  MemorySource(const void* data, std::size_t size) : data_(static_cast<const unsigned char*>(data)), size_(size) {}
  std::uint64_t Size() const override { return size_; }
  bool Read(std::uint64_t at, void* dst, std::size_t n) const override;

 private:
  const unsigned char* data_;
  std::size_t size_;
};

// What a path names, from the file system's own record of it, taken before
// the file is opened (opening a FIFO would wait for a writer).
enum class FileType { kMissing, kRegular, kDirectory, kFifo, kDevice, kSocket, kOther };
FileType TypeOf(const std::string& path);
// "a directory", "a FIFO", ...: the words for a file that is not a regular one.
const char* Describe(FileType type);

#ifdef _WIN32
// A path as the program holds it, in UTF-8, as the UTF-16 that Windows'
// wide calls take (empty for bytes that are no UTF-8), and back.
std::wstring WidePath(const std::string& path);
std::string Utf8Path(const std::wstring& path);
#endif

// A regular file, read in cached blocks.
class FileSource final : public Source {
 public:
  // The open file, or a message: what the file is when it is no regular
  // file ("it is a directory"), or why it cannot be read.
  static std::variant<std::unique_ptr<FileSource>, std::string> Open(const std::string& path);
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  std::uint64_t Size() const override { return size_; }
  bool Read(std::uint64_t at, void* dst, std::size_t n) const override;

 private:
  static constexpr std::size_t kBlock = 4096;
  static constexpr std::size_t kSlots = 64;
  FileSource(std::FILE* file, std::uint64_t size) : file_(file), size_(size) {}
  const unsigned char* Block(std::uint64_t index) const;

  std::FILE* file_;
  std::uint64_t size_;
  // A direct-mapped cache: slot i holds block tags_[i] (or none, ~0).
  mutable std::unique_ptr<unsigned char[]> cache_{new unsigned char[kBlock * kSlots]};
  mutable std::uint64_t tags_[kSlots];
  mutable bool tagsSet_ = false;
};

}  // namespace pe
