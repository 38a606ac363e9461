/*
 * Clears one section's write flag in place, then recomputes the header checksum. The file is first
 * read and checked as a whole, and only two offsets and the new flags are kept from that. The
 * flags go in before the checksum, which is summed over them.
 */
#include "pe/patch.h"

#include <cstdio>
#include <memory>
#include <variant>

#include "pe/image.h"
#include "pe/source.h"

namespace pe {
namespace {

bool Put32(std::FILE* f, std::uint64_t at, std::uint32_t value) {
  const unsigned char b[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                              static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
  return std::fseek(f, static_cast<long>(at), SEEK_SET) == 0 && std::fwrite(b, 1, 4, f) == 4;
}

}  // namespace

std::string ClearSectionWrite(const std::string& path, const std::string& section) {
  std::uint64_t flagsAt = 0, checksumAt = 0;
  std::uint32_t flags = 0;
  {
    auto opened = FileSource::Open(path);
    if (auto* error = std::get_if<std::string>(&opened)) return path + ": " + *error;
    const auto read = Read(*std::get<std::unique_ptr<FileSource>>(opened));
    if (const auto* error = std::get_if<std::string>(&read)) return path + ": " + *error;
    const Image& image = std::get<Image>(read);
    const Section* s = image.Find(section);
    if (s == nullptr) return path + ": no section " + section;
    flagsAt = s->headerOffset + 36;
    flags = s->characteristics & ~kSectionWrite;
    checksumAt = image.checksumOffset;
  }
  std::FILE* f = std::fopen(path.c_str(), "r+b");
  if (f == nullptr) return path + ": cannot be written";
  // The flush matters: the checksum is read through a second opening of the file, which would miss
  // bytes still in this stream's buffer.
  bool ok = Put32(f, flagsAt, flags) && std::fflush(f) == 0;
  if (ok) {
    auto opened = FileSource::Open(path);
    ok = std::holds_alternative<std::unique_ptr<FileSource>>(opened) &&
         Put32(f, checksumAt, Checksum(*std::get<std::unique_ptr<FileSource>>(opened), checksumAt));
  }
  // fclose comes first so that the file is closed even after a failure, and its own error counts
  // too.
  ok = std::fclose(f) == 0 && ok;
  return ok ? "" : path + ": cannot be written";
}

}  // namespace pe
