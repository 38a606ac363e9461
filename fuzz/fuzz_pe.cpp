// The PE reader on a small sound DLL changed as the input says: the first
// byte picks raw input (the input itself is the file) or changes (each
// three bytes an offset into the DLL and a byte for it, then the file cut
// where the last two bytes say). Whatever it reads, it reads only inside the
// file (the sanitizers see that), and what it accepts holds together: its
// sections in address order inside the image, every import slot, entry
// point and section in its bounds, in the file layout and the mapped one.
#include <cstdint>
#include <variant>

#include "fuzz_support.h"
#include "pe/image.h"
#include "pe/source.h"
#include "tests/pe/small_dll.h"

namespace {

void Check(const fuzz::Bytes& file, pe::Layout layout) {
  const auto read = pe::Read(pe::MemorySource(file.data(), file.size()), layout);
  if (!std::holds_alternative<pe::Image>(read)) {
    FUZZ_CHECK(!std::get<std::string>(read).empty());
    return;
  }
  const pe::Image& image = std::get<pe::Image>(read);
  FUZZ_CHECK(image.directories.size() <= 16);
  std::uint64_t end = image.sizeOfHeaders;
  for (const pe::Section& s : image.sections) {
    FUZZ_CHECK(s.virtualAddress >= end);
    end = std::uint64_t{s.virtualAddress} + (s.virtualSize > s.rawSize ? s.virtualSize : s.rawSize);
    FUZZ_CHECK(end <= image.sizeOfImage);
    FUZZ_CHECK(s.rawSize == 0 || std::uint64_t{s.rawOffset} + s.rawSize <= file.size());
  }
  if (image.entryPoint != 0) FUZZ_CHECK(image.SectionAt(image.entryPoint) != nullptr);
  std::uint64_t names = 0;
  for (const pe::ImportedLibrary& library : image.imports)
    for (const pe::ImportedName& name : library.names) {
      FUZZ_CHECK(std::uint64_t{name.slotRva} + 4 <= image.sizeOfImage);
      names += name.name.size();
    }
  FUZZ_CHECK(names <= file.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const std::uint8_t mode = input.Byte();
  fuzz::Bytes file;
  if (mode % 2 == 0) {
    file = input.Rest();
  } else {
    static const fuzz::Bytes kSmall = pe_tests::SmallDll();
    file = kSmall;
    while (input.Remaining() >= 5) {
      const std::size_t at = (std::size_t{input.Byte()} << 8 | input.Byte()) % file.size();
      file[at] = input.Byte();
    }
    const std::size_t cut = std::size_t{input.Byte()} << 8 | input.Byte();
    if (cut != 0 && cut < file.size()) file.resize(cut);
  }
  Check(file, mode & 2 ? pe::Layout::kMapped : pe::Layout::kFile);
  return 0;
}
