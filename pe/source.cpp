#include "pe/source.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

namespace pe {
namespace {

#ifdef _WIN32
using Stat = struct _stat64;
int StatPath(const std::string& path, Stat* s) { return _wstat64(WidePath(path).c_str(), s); }
int StatFile(std::FILE* f, Stat* s) { return _fstat64(_fileno(f), s); }
int Seek(std::FILE* f, std::uint64_t at) { return _fseeki64(f, static_cast<__int64>(at), SEEK_SET); }
#else
using Stat = struct stat;
int StatPath(const std::string& path, Stat* s) { return stat(path.c_str(), s); }
int StatFile(std::FILE* f, Stat* s) { return fstat(fileno(f), s); }
int Seek(std::FILE* f, std::uint64_t at) { return fseeko(f, static_cast<off_t>(at), SEEK_SET); }
#endif

FileType TypeOfMode(unsigned mode) {
  switch (mode & S_IFMT) {
    case S_IFREG: return FileType::kRegular;
    case S_IFDIR: return FileType::kDirectory;
#ifdef S_IFIFO
    case S_IFIFO: return FileType::kFifo;
#endif
    case S_IFCHR: return FileType::kDevice;
#ifdef S_IFBLK
    case S_IFBLK: return FileType::kDevice;
#endif
#ifdef S_IFSOCK
    case S_IFSOCK: return FileType::kSocket;
#endif
    default: return FileType::kOther;
  }
}

}  // namespace

#ifdef _WIN32
std::wstring WidePath(const std::string& path) {
  if (path.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()), nullptr, 0);
  if (n <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()), wide.data(), n);
  return wide;
}

std::string Utf8Path(const std::wstring& path) {
  if (path.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string text(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), text.data(), n, nullptr, nullptr);
  return text;
}
#endif

bool MemorySource::Read(std::uint64_t at, void* dst, std::size_t n) const {
  // Subtracts because at + n could wrap. With size_ 10, at 8 and n 3, only 2 bytes remain, so the
  // read fails; the first test keeps the subtraction from going below zero.
  if (at > size_ || size_ - at < n) return false;
  // memcpy must not be given a null pointer even for zero bytes, and an empty source may hold one.
  if (n > 0) std::memcpy(dst, data_ + at, n);
  return true;
}

FileType TypeOf(const std::string& path) {
  Stat s{};
  if (StatPath(path, &s) == 0) return TypeOfMode(static_cast<unsigned>(s.st_mode));
#ifdef _WIN32
  // Under Wine a FIFO or a device has no status record; a handle that asks
  // for no access (so waits for no writer) says what it is.
  HANDLE h = CreateFileW(WidePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FileType::kMissing;
  const DWORD type = GetFileType(h);
  CloseHandle(h);
  if (type == FILE_TYPE_PIPE) return FileType::kFifo;
  if (type == FILE_TYPE_CHAR) return FileType::kDevice;
  return FileType::kOther;
#else
  return FileType::kMissing;
#endif
}

const char* Describe(FileType type) {
  switch (type) {
    case FileType::kMissing: return "no such file";
    case FileType::kRegular: return "a file";
    case FileType::kDirectory: return "a directory";
    case FileType::kFifo: return "a FIFO";
    case FileType::kDevice: return "a device";
    case FileType::kSocket: return "a socket";
    case FileType::kOther: break;
  }
  return "not a regular file";
}

std::variant<std::unique_ptr<FileSource>, std::string> FileSource::Open(const std::string& path) {
  const FileType type = TypeOf(path);
  if (type == FileType::kMissing) return std::string("no such file");
  if (type != FileType::kRegular) return std::string("it is ") + Describe(type) + ", not a library";
#ifdef _WIN32
  std::FILE* f = _wfopen(WidePath(path).c_str(), L"rb");
#else
  std::FILE* f = std::fopen(path.c_str(), "rb");
#endif
  if (f == nullptr) return std::string("cannot be read: ") + std::strerror(errno);
  Stat s{};
  if (StatFile(f, &s) != 0 || TypeOfMode(static_cast<unsigned>(s.st_mode)) != FileType::kRegular) {
    std::fclose(f);
    return std::string("it changed while it was opened; it is no longer a regular file");
  }
  std::setvbuf(f, nullptr, _IONBF, 0);  // whole blocks are cached here
  return std::unique_ptr<FileSource>(new FileSource(f, static_cast<std::uint64_t>(s.st_size)));
}

FileSource::~FileSource() { std::fclose(file_); }

// The pointer returned holds only until another block takes the same slot, as blocks 3 and 67 both
// use slot 3. The block must start within the file, or size_ - at wraps.
const unsigned char* FileSource::Block(std::uint64_t index) const {
  if (!tagsSet_) {
    for (std::uint64_t& t : tags_) t = ~std::uint64_t{0};
    tagsSet_ = true;
  }
  const std::size_t slot = static_cast<std::size_t>(index % kSlots);
  unsigned char* block = cache_.get() + slot * kBlock;
  if (tags_[slot] == index) return block;
  const std::uint64_t at = index * kBlock;
  // The last block may be short: in a file of 5000 bytes, block 1 wants 904.
  const std::size_t want = static_cast<std::size_t>(size_ - at < kBlock ? size_ - at : kBlock);
  // Emptied before reading, because a failed read may leave the slot partly overwritten while its
  // old tag still matched.
  tags_[slot] = ~std::uint64_t{0};
  if (Seek(file_, at) != 0 || std::fread(block, 1, want, file_) != want) return nullptr;
  tags_[slot] = index;
  return block;
}

bool FileSource::Read(std::uint64_t at, void* dst, std::size_t n) const {
  if (at > size_ || size_ - at < n) return false;
  auto* out = static_cast<unsigned char*>(dst);
  while (n > 0) {
    const unsigned char* block = Block(at / kBlock);
    if (block == nullptr) return false;
    const std::size_t within = static_cast<std::size_t>(at % kBlock);
    // Ten bytes at offset 4090 take 6 from block 0, then 4 from block 1. If a later block fails,
    // the earlier pieces are already in dst.
    const std::size_t take = n < kBlock - within ? n : kBlock - within;
    std::memcpy(out, block + within, take);
    out += take;
    at += take;
    n -= take;
  }
  return true;
}

}  // namespace pe
