// The resource tree (type, name, language) and the version resource in it.
#include <vector>

#include "pe/reader.h"

namespace pe::detail {
namespace {

constexpr std::uint32_t kVersionType = 16;
// A block's length field is 16 bits wide, so the root block fits in this many bytes and cutting a
// larger resource loses none of it.
constexpr std::uint32_t kMaxVersionBytes = 64 * 1024;

std::string Damaged(const Image& image, const std::string& detail) { return "damaged " + Noun(image) + ": " + detail; }

// Walks the whole tree depth first, checking every entry, and remembers the first version resource
// that is not empty. Its unchecked reads rely on the earlier directory check that the whole table
// is readable: whatever lies within root.size can be read.
struct Tree {
  Reader& reader;
  const Image& image;
  Directory root;
  std::uint64_t entriesLeft;  // every entry is 8 bytes of the table: more is a loop
  std::uint32_t versionRva = 0, versionSize = 0;

  // Walks the directory at `offset` (from the table's start), `level` 0 for
  // the types; `version` is true below the version type.
  std::string Walk(std::uint32_t offset, int level, bool version) {
    if (std::uint64_t{offset} + 16 > root.size) return Damaged(image, "its resource directory lies outside its table");
    // Named entries and numbered entries are counted separately but stored in one run.
    const std::uint32_t count = *reader.At(root.rva + offset + 12, 2) + *reader.At(root.rva + offset + 14, 2);
    if (std::uint64_t{offset} + 16 + 8 * std::uint64_t{count} > root.size)
      return Damaged(image, "its resource directory's entries lie outside its table");
    for (std::uint32_t i = 0; i < count; ++i) {
      // The depth limit alone would still let directories that point to the same children multiply
      // the work; a table of 4096 bytes allows 512 entries in total.
      if (entriesLeft == 0) return Damaged(image, "its resource directories share their entries");
      --entriesLeft;
      const std::uint64_t at = root.rva + offset + 16 + 8 * std::uint64_t{i};
      const std::uint32_t id = *reader.At(at, 4), target = *reader.At(at + 4, 4);
      const bool isVersion = version || (level == 0 && id == kVersionType);
      // The high bit marks a subdirectory and the rest is its offset from the table's start:
      // 0x80000030 is the directory at 0x30.
      if ((target & 0x80000000u) != 0) {
        // This also limits the recursion to three levels.
        if (level == 2) return Damaged(image, "its resource tree is deeper than type, name and language");
        if (std::string e = Walk(target & 0x7fffffffu, level + 1, isVersion); !e.empty()) return e;
        continue;
      }
      if (std::uint64_t{target} + 16 > root.size) return Damaged(image, "its resource entry lies outside its table");
      // The entry is found by table offset, but the data address in it is relative to the image.
      const std::uint32_t dataRva = *reader.At(root.rva + target, 4), size = *reader.At(root.rva + target + 4, 4);
      if (!reader.Offset(dataRva, size)) return Damaged(image, "its resource data at " + Hex(dataRva) + " lies outside its data");
      // A size of 0 doubles as "none found yet".
      if (isVersion && versionSize == 0) {
        versionRva = dataRva;
        versionSize = size;
      }
    }
    return "";
  }
};

// One block of the version resource: its length, value and key, with its
// children after the value, each 4-byte aligned from the block's start.
struct Block {
  // Positions are offsets into the whole resource, and `end` is exclusive. valueLength counts
  // UTF-16 units when `text` is set, bytes otherwise.
  std::size_t at = 0, end = 0, value = 0, valueLength = 0, children = 0;
  std::u16string key;
  bool text = false;
};

// `limit` is the parent's end, so a child cannot reach outside its parent. False means either
// damage or no further sibling, and the block may then be partly filled.
bool ReadBlock(const std::vector<unsigned char>& bytes, std::size_t at, std::size_t limit, Block& b) {
  const auto u16 = [&](std::size_t i) { return static_cast<std::uint16_t>(bytes[i] | bytes[i + 1] << 8); };
  if (at + 6 > limit) return false;
  const std::size_t length = u16(at);
  // The minimum of 6 also guarantees that a loop over siblings moves forward.
  if (length < 6 || at + length > limit) return false;
  b.at = at;
  b.end = at + length;
  b.valueLength = u16(at + 2);
  b.text = u16(at + 4) == 1;
  b.key.clear();
  std::size_t i = at + 6;
  for (; i + 2 <= b.end && u16(i) != 0; i += 2) b.key += static_cast<char16_t>(u16(i));
  if (i + 2 > b.end) return false;
  // For the root at 0, the 15-letter key and its NUL end at 38, so the value starts at 40.
  b.value = (i + 2 - at + 3) / 4 * 4 + at;
  const std::size_t valueBytes = b.text ? 2 * b.valueLength : b.valueLength;
  if (b.value + valueBytes > b.end) {
    if (valueBytes != 0) return false;
    // With no value, the padding may point past the block, so it is pulled back to the end.
    b.value = b.end;
  }
  b.children = (b.value + valueBytes - at + 3) / 4 * 4 + at;
  return true;
}

// The caller must know that 2 * units bytes are present. A NUL ends the text early. U+00E9 becomes
// c3 a9.
std::string Utf8(const std::vector<unsigned char>& bytes, std::size_t at, std::size_t units) {
  std::string s;
  for (std::size_t k = 0; k < units; ++k) {
    const unsigned c = static_cast<unsigned>(bytes[at + 2 * k] | bytes[at + 2 * k + 1] << 8);
    if (c == 0) break;
    if (c < 0x80) {
      s += static_cast<char>(c);
    } else if (c < 0x800) {
      s += static_cast<char>(0xc0 | c >> 6);
      s += static_cast<char>(0x80 | (c & 0x3f));
    } else {
      s += static_cast<char>(0xe0 | c >> 12);
      s += static_cast<char>(0x80 | (c >> 6 & 0x3f));
      s += static_cast<char>(0x80 | (c & 0x3f));
    }
  }
  return s;
}

std::string ReadVersion(Reader& reader, Image& image, std::uint32_t rva, std::uint32_t size) {
  const std::string bad = Damaged(image, "its version resource is malformed");
  std::vector<unsigned char> bytes(size < kMaxVersionBytes ? size : kMaxVersionBytes);
  if (!reader.Bytes(rva, bytes.data(), bytes.size())) return bad;
  Block root;
  if (!ReadBlock(bytes, 0, bytes.size(), root) || root.key != u"VS_VERSION_INFO") return bad;
  // A shorter value has no full fixed part; the file numbers then stay 0 and the strings are still
  // read.
  if (root.valueLength >= 52) {
    const auto u32 = [&](std::size_t i) {
      return static_cast<std::uint32_t>(bytes[i]) | static_cast<std::uint32_t>(bytes[i + 1]) << 8 |
             static_cast<std::uint32_t>(bytes[i + 2]) << 16 | static_cast<std::uint32_t>(bytes[i + 3]) << 24;
    };
    if (u32(root.value) != 0xfeef04bdu) return bad;
    // Each word packs two numbers, high half first: 0x00020001 gives 2 and 1.
    const std::uint32_t ms = u32(root.value + 8), ls = u32(root.value + 12);
    image.version.file[0] = static_cast<std::uint16_t>(ms >> 16);
    image.version.file[1] = static_cast<std::uint16_t>(ms & 0xffff);
    image.version.file[2] = static_cast<std::uint16_t>(ls >> 16);
    image.version.file[3] = static_cast<std::uint16_t>(ls & 0xffff);
  }
  // Set before the strings are read, so a version without a description still counts as present.
  image.version.present = true;
  // StringFileInfo, its first string table, and FileDescription in it.
  Block info, table, entry;
  for (std::size_t at = root.children; ReadBlock(bytes, at, root.end, info); at = (info.end + 3) / 4 * 4) {
    if (info.key != u"StringFileInfo") continue;
    if (!ReadBlock(bytes, info.children, info.end, table)) return bad;
    for (std::size_t e = table.children; ReadBlock(bytes, e, table.end, entry); e = (entry.end + 3) / 4 * 4)
      if (entry.key == u"FileDescription" && entry.text)
        image.version.description = Utf8(bytes, entry.value, entry.valueLength);
    break;
  }
  return "";
}

}  // namespace

// No resource table is not an error. A table that exists is checked in full, even when it holds no
// version.
std::string ReadResources(Reader& reader, Image& image) {
  if (image.directories.size() <= kResourceDirectory || image.directories[kResourceDirectory].rva == 0) return "";
  const Directory d = image.directories[kResourceDirectory];
  Tree tree{reader, image, d, d.size / 8};
  if (std::string e = tree.Walk(0, 0, false); !e.empty()) return e;
  if (tree.versionSize == 0) return "";
  return ReadVersion(reader, image, tree.versionRva, tree.versionSize);
}

}  // namespace pe::detail
