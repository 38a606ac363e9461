/*
 * Turns a byte source into a checked Image or a short error text. Read runs the stages in a fixed
 * order: headers, sections, entry point and directories, then the four table readers; an empty
 * text lets the next stage run. They all fill one Image, which the Reader also refers to, so
 * addresses resolve through the header size and sections that earlier stages stored. Each stage
 * reads without further tests what an earlier bound has covered, so moving a check or a stage can
 * leave an empty optional being dereferenced.
 */
#include "pe/image.h"

#include <algorithm>
#include <cstdio>

#include "pe/reader.h"

namespace pe {
namespace detail {

std::string Hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
  return text;
}

// `bytes` may be at most 4, the size of the buffer. The loop runs from the highest byte down, so
// 50 45 00 00 in the file gives 0x4550 on any host.
std::optional<std::uint32_t> Reader::U(std::uint64_t at, int bytes) const {
  unsigned char b[4] = {};
  if (!source_.Read(at, b, static_cast<std::size_t>(bytes))) return std::nullopt;
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[i];
  return v;
}

std::optional<std::uint64_t> Reader::U64(std::uint64_t at) const {
  const auto low = U(at, 4), high = U(at + 4, 4);
  if (!low || !high) return std::nullopt;
  return std::uint64_t{*high} << 32 | *low;
}

// Bounds are tested by subtraction, after rva is known not to exceed the limit, so a huge n cannot
// wrap round and pass.
std::optional<std::uint64_t> Reader::Offset(std::uint64_t rva, std::uint64_t n) const {
  if (layout_ == Layout::kMapped) {
    if (rva > image_.sizeOfImage || image_.sizeOfImage - rva < n) return std::nullopt;
    return rva;
  }
  if (rva < image_.sizeOfHeaders) {
    if (image_.sizeOfHeaders - rva < n) return std::nullopt;
    return rva;
  }
  // An rva above 32 bits is clamped, not cut, since cutting could turn it into a low address that
  // exists. Checked sections end at or below sizeOfImage, so the clamped value finds none.
  const Section* s = image_.SectionAt(static_cast<std::uint32_t>(std::min<std::uint64_t>(rva, 0xffffffffu)));
  if (s == nullptr || rva < s->virtualAddress) return std::nullopt;
  // Only bytes that are both in the file and in the section's virtual size count; a virtualSize of
  // 0 means rawSize alone decides. With a section at 0x2000, rawOffset 0x600 and both sizes
  // 0x1000, rva 0x2010 gives 0x610.
  const std::uint64_t span = s->virtualSize != 0 ? std::min(s->virtualSize, s->rawSize) : s->rawSize;
  const std::uint64_t within = rva - s->virtualAddress;
  if (within > span || span - within < n) return std::nullopt;
  return std::uint64_t{s->rawOffset} + within;
}

// Each byte's address is resolved afresh, so a name that runs off its section's data fails instead
// of reading on into whatever follows in the file. The NUL is tested before the limits, so a text
// of exactly `max` bytes passes, and so does an empty one when no allowance is left.
std::optional<std::string> Reader::Text(std::uint32_t rva, std::size_t max) {
  std::string text;
  for (std::uint64_t at = rva;; ++at) {
    const auto offset = Offset(at, 1);
    unsigned char c = 0;
    if (!offset || !source_.Read(*offset, &c, 1)) return std::nullopt;
    if (c == 0) return text;
    if (text.size() == max || textLeft_ == 0) return std::nullopt;
    --textLeft_;
    text += static_cast<char>(c);
  }
}

namespace {

// Indexed by directory number; Headers keeps at most 16 directories, so the index stays in range.
constexpr const char* kDirectoryNames[16] = {
    "export",      "import", "resource", "exception", "certificate", "relocation", "debug", "architecture",
    "global pointer", "TLS", "load configuration", "bound import", "import address", "delay import",
    "runtime header", "reserved"};

// The state the header stages share. `what` is the noun in error messages and becomes more exact
// once Headers has read the file characteristics.
struct Parse {
  const Source& source;
  Reader reader;
  Image& image;
  std::string what = "PE file";

  std::string Truncated(const std::string& detail) const { return "truncated " + what + ": " + detail; }
  std::string Damaged(const std::string& detail) const { return "damaged " + what + ": " + detail; }
  std::string FileEnd() const { return " (" + std::to_string(source.Size()) + " bytes)"; }

  std::string Headers(std::uint64_t& tableAt, std::uint32_t& sectionCount);
  std::string Sections(std::uint64_t tableAt, std::uint32_t count);
  std::string EntryAndDirectories();
};

// Fills the header fields and hands on where the section table starts and how many sections it
// declares, for Sections to check.
std::string Parse::Headers(std::uint64_t& tableAt, std::uint32_t& sectionCount) {
  const std::uint64_t size = source.Size();
  unsigned char mz[2] = {};
  if (!source.Read(0, mz, 2) || mz[0] != 'M' || mz[1] != 'Z') return "not a PE file";
  const auto pe = reader.U(0x3c, 4);
  if (!pe) return Truncated("the file ends inside its MZ header" + FileEnd());
  const std::uint64_t coff = std::uint64_t{*pe} + 4;
  // 24 bytes are the 4-byte signature and the 20-byte file header, so the fields read below at
  // coff lie inside the file.
  if (std::uint64_t{*pe} + 24 > size)
    return Truncated("its PE header at byte " + std::to_string(*pe) + " lies past the end of the file" + FileEnd());
  if (reader.U(*pe, 4) != 0x4550u) return "not a PE file: an MZ program with no PE header";
  image.machine = static_cast<std::uint16_t>(*reader.U(coff, 2));
  sectionCount = *reader.U(coff + 2, 2);
  const std::uint32_t optionalSize = *reader.U(coff + 16, 2);
  image.fileCharacteristics = static_cast<std::uint16_t>(*reader.U(coff + 18, 2));
  what = Noun(image);

  const std::uint64_t opt = coff + 20;
  tableAt = opt + optionalSize;
  if (tableAt > size) return Truncated("its optional header runs past the end of the file" + FileEnd());
  const auto magic = reader.U(opt, 2);
  if (!magic || (*magic != 0x10b && *magic != 0x20b))
    return Damaged("its optional header has no PE32 or PE32+ magic number");
  image.wide = *magic == 0x20b;
  // The fixed part of the optional header is 112 bytes in PE32+ and 96 in PE32. Once it is known
  // to end by tableAt, itself within the file, its fields can be read without a test each.
  const std::uint64_t directoriesAt = opt + (image.wide ? 112 : 96);
  if (directoriesAt > tableAt)
    return Damaged("its optional header is too short (" + std::to_string(optionalSize) + " bytes)");
  image.entryPoint = *reader.U(opt + 16, 4);
  // PE32 has another 4-byte field at 24, so its base is 4 bytes wide and sits at 28.
  image.imageBase = image.wide ? *reader.U64(opt + 24) : *reader.U(opt + 28, 4);
  image.osVersion[0] = static_cast<std::uint16_t>(*reader.U(opt + 40, 2));
  image.osVersion[1] = static_cast<std::uint16_t>(*reader.U(opt + 42, 2));
  image.subsystemVersion[0] = static_cast<std::uint16_t>(*reader.U(opt + 48, 2));
  image.subsystemVersion[1] = static_cast<std::uint16_t>(*reader.U(opt + 50, 2));
  image.sizeOfImage = *reader.U(opt + 56, 4);
  image.sizeOfHeaders = *reader.U(opt + 60, 4);
  image.checksumOffset = opt + 64;
  image.checksum = *reader.U(opt + 64, 4);
  image.subsystem = static_cast<std::uint16_t>(*reader.U(opt + 68, 2));
  image.dllCharacteristics = static_cast<std::uint16_t>(*reader.U(opt + 70, 2));
  const std::uint32_t declared = *reader.U(directoriesAt - 4, 4);
  // A larger declared count is cut to 16; a smaller one leaves the list short, so a table reader
  // must test the list's size before indexing. In PE32+, 16 entries need an optional header of at
  // least 112 + 128 = 240 bytes.
  const std::uint32_t count = std::min<std::uint32_t>(declared, 16);
  if (directoriesAt + 8 * std::uint64_t{count} > tableAt)
    return Damaged("its optional header (" + std::to_string(optionalSize) + " bytes) is too short for its " +
                   std::to_string(count) + " data directories");
  for (std::uint32_t i = 0; i < count; ++i)
    image.directories.push_back({*reader.U(directoriesAt + 8 * i, 4), *reader.U(directoriesAt + 8 * i + 4, 4)});
  return "";
}

// Accepts sections only in ascending, non-overlapping order, which SectionAt's binary search
// depends on.
std::string Parse::Sections(std::uint64_t tableAt, std::uint32_t count) {
  const std::uint64_t size = source.Size();
  const std::uint64_t tableEnd = tableAt + 40 * std::uint64_t{count};
  if (tableEnd > size)
    return Truncated("its section table (" + std::to_string(count) + " sections) runs past the end of the file" +
                     FileEnd());
  if (image.sizeOfHeaders > size)
    return Truncated("its headers (" + std::to_string(image.sizeOfHeaders) + " bytes) run past the end of the file" +
                     FileEnd());
  if (tableEnd > image.sizeOfHeaders)
    return Damaged("its section table ends past its headers (" + std::to_string(image.sizeOfHeaders) + " bytes)");
  if (image.sizeOfHeaders > image.sizeOfImage)
    return Damaged("its headers are larger than its image (" + Hex(image.sizeOfImage) + " bytes)");
  image.sections.reserve(count);
  // Starting at the end of the headers makes the first section's test also refuse an overlap with
  // them.
  std::uint64_t previousEnd = image.sizeOfHeaders;
  for (std::uint32_t i = 0; i < count; ++i) {
    Section s;
    s.headerOffset = tableAt + 40 * std::uint64_t{i};
    // An 8-character name has no NUL in the file; the ninth, zeroed byte ends it.
    char name[9] = {};
    source.Read(s.headerOffset, name, 8);
    s.name = name;
    s.virtualSize = *reader.U(s.headerOffset + 8, 4);
    s.virtualAddress = *reader.U(s.headerOffset + 12, 4);
    s.rawSize = *reader.U(s.headerOffset + 16, 4);
    s.rawOffset = *reader.U(s.headerOffset + 20, 4);
    s.characteristics = *reader.U(s.headerOffset + 36, 4);
    const std::string label = "section " + std::to_string(i + 1) + " [" + s.name + "]";
    // A section with no raw data may carry any rawOffset, since nothing is read there.
    if (s.rawSize > 0 && std::uint64_t{s.rawOffset} + s.rawSize > size)
      return Truncated(label + "'s data (bytes " + std::to_string(s.rawOffset) + " to " +
                       std::to_string(std::uint64_t{s.rawOffset} + s.rawSize) + ") runs past the end of the file" +
                       FileEnd());
    // The larger size counts, as in SectionAt. A section at 0x1000 with virtualSize 0x234 and
    // rawSize 0x400 ends at 0x1400, and the next may start there or after a gap. The sum is 64-bit
    // so that it cannot wrap below sizeOfImage.
    const std::uint64_t end = std::uint64_t{s.virtualAddress} + std::max(s.virtualSize, s.rawSize);
    if (end > image.sizeOfImage)
      return Damaged(label + " ends at " + Hex(end) + ", past the end of its image (" + Hex(image.sizeOfImage) + ")");
    if (s.virtualAddress < previousEnd)
      return Damaged(label + " at " + Hex(s.virtualAddress) + " overlaps the headers or the section before it");
    previousEnd = end;
    image.sections.push_back(std::move(s));
  }
  return "";
}

std::string Parse::EntryAndDirectories() {
  // An entry point of 0 means there is none, as a DLL may have.
  if (image.entryPoint != 0) {
    const Section* s = image.SectionAt(image.entryPoint);
    if (s == nullptr || (s->characteristics & (kSectionExecute | kSectionCode)) == 0 ||
        image.entryPoint - s->virtualAddress >= std::max(s->virtualSize, s->rawSize))
      return Damaged("its entry point " + Hex(image.entryPoint) + " lies outside its code");
  }
  for (std::size_t i = 0; i < image.directories.size(); ++i) {
    const Directory d = image.directories[i];
    if (d.rva == 0 && d.size == 0) continue;
    const std::string label = std::string("its ") + kDirectoryNames[i] + " table (" + Hex(d.rva) + ", " +
                              std::to_string(d.size) + " bytes)";
    if (i == kSecurityDirectory) {  // a file offset, not an address
      if (std::uint64_t{d.rva} + d.size > source.Size()) return Truncated(label + " runs past the end of the file");
      continue;
    }
    if (std::uint64_t{d.rva} + d.size > image.sizeOfImage) return Damaged(label + " lies outside its image");
    // These four tables are parsed later, so all their bytes must be readable through Offset; the
    // other directories need only lie inside the image.
    const bool read = i == kExportDirectory || i == kImportDirectory || i == kResourceDirectory ||
                      i == kRelocationDirectory;
    if (read && !reader.Offset(d.rva, d.size)) {
      const Section* s = image.SectionAt(d.rva);
      // Tells a file cut short from a wrong address. In a section at 0x3000 with virtualSize
      // 0x1000 but rawSize 0x200, a table of 0x200 bytes at 0x3100 fits the section in memory but
      // not its data, so it is reported as truncated.
      const bool cut = s != nullptr && d.rva >= s->virtualAddress && std::uint64_t{d.rva} + d.size <= std::uint64_t{s->virtualAddress} + s->virtualSize;
      return cut ? Truncated(label + " lies beyond its section's data in the file")
                 : Damaged(label + " does not lie within one section");
    }
  }
  return "";
}

}  // namespace
}  // namespace detail

// The search finds the first section starting beyond rva, so the one before it is the only
// candidate; rva may still lie in the gap after it, which gives nullptr. The pointer is into
// `sections` and holds only while that vector is unchanged.
const Section* Image::SectionAt(std::uint32_t rva) const {
  auto it = std::upper_bound(sections.begin(), sections.end(), rva,
                             [](std::uint32_t a, const Section& s) { return a < s.virtualAddress; });
  if (it == sections.begin()) return nullptr;
  --it;
  const std::uint64_t end = std::uint64_t{it->virtualAddress} + std::max(it->virtualSize, it->rawSize);
  return rva < end ? &*it : nullptr;
}

// The first match wins when names repeat.
const Section* Image::Find(const std::string& name) const {
  for (const Section& s : sections)
    if (s.name == name) return &s;
  return nullptr;
}

std::variant<Image, std::string> Read(const Source& source, Layout layout) {
  Image image;
  image.fileSize = source.Size();
  // One Reader serves every stage, so its allowances for text and table words cover all the tables
  // together.
  detail::Parse p{source, detail::Reader(source, layout, image), image};
  std::uint64_t tableAt = 0;
  std::uint32_t count = 0;
  std::string error = p.Headers(tableAt, count);
  if (error.empty()) error = p.Sections(tableAt, count);
  if (error.empty()) error = p.EntryAndDirectories();
  if (error.empty()) error = detail::ReadExports(p.reader, image);
  if (error.empty()) error = detail::ReadImports(p.reader, image);
  if (error.empty()) error = detail::ReadRelocations(p.reader, image);
  if (error.empty()) error = detail::ReadResources(p.reader, image);
  if (!error.empty()) return error;
  return image;
}

std::string MachineName(std::uint16_t machine) {
  switch (machine) {
    case kMachineI386: return "x86 (32-bit)";
    case kMachineAmd64: return "x86-64 (64-bit)";
    case 0xaa64: return "ARM64";
    case 0x1c0: return "ARM";
    case 0x1c4: return "ARM Thumb-2";
    case 0x200: return "Itanium";
    default: break;
  }
  char text[32];
  std::snprintf(text, sizeof text, "machine 0x%04x", static_cast<unsigned>(machine));
  return text;
}

// The block size is even, so a 16-bit word never straddles two blocks and only the last block can
// have an odd length.
std::uint32_t Checksum(const Source& source, std::uint64_t checksumOffset) {
  const std::uint64_t size = source.Size();
  std::uint64_t sum = 0;
  unsigned char block[4096];
  for (std::uint64_t at = 0; at < size;) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof block, size - at));
    if (!source.Read(at, block, n)) break;
    for (std::size_t i = 0; i < n; i += 2) {
      const std::uint64_t word = at + i;
      // A checksum field at 0x158 skips the words at 0x158 and 0x15a.
      if (word >= checksumOffset && word < checksumOffset + 4) continue;
      // An odd last byte is summed as a word whose high byte is 0.
      sum += static_cast<std::uint64_t>(block[i]) | (i + 1 < n ? static_cast<std::uint64_t>(block[i + 1]) << 8 : 0);
      // Folding after each word keeps the sum within 16 bits: 0xffff + 2 = 0x10001 becomes 2.
      sum = (sum & 0xffff) + (sum >> 16);
    }
    at += n;
  }
  // The size is added unfolded, so the result can exceed 16 bits.
  return static_cast<std::uint32_t>(sum + size);
}

}  // namespace pe
