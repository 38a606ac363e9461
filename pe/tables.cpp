// The export, import and base relocation tables.
#include <algorithm>
#include <utility>
#include <vector>

#include "pe/reader.h"

namespace pe::detail {
namespace {

constexpr std::size_t kMaxName = 1024;

std::string Damaged(const Image& image, const std::string& detail) { return "damaged " + Noun(image) + ": " + detail; }

}  // namespace

// Returns an empty string on success or when there is no export table, otherwise the message to
// show. Names are appended as they are read, so after an error image.exports may hold the first
// few.
std::string ReadExports(Reader& reader, Image& image) {
  if (image.directories.size() <= kExportDirectory || image.directories[kExportDirectory].rva == 0) return "";
  const Directory d = image.directories[kExportDirectory];
  if (d.size < 40) return Damaged(image, "its export table is shorter than its 40-byte header");
  const std::uint32_t functions = *reader.At(d.rva + 20, 4), names = *reader.At(d.rva + 24, 4);
  const std::uint32_t functionTable = *reader.At(d.rva + 28, 4), nameTable = *reader.At(d.rva + 32, 4);
  const std::uint32_t ordinalTable = *reader.At(d.rva + 36, 4);
  // The count is widened before multiplying: 0x40000000 entries of 4 bytes would come to 0 in 32
  // bits. Checking whole tables here is what lets the loop below dereference At for each entry.
  if (functions > 0 && !reader.Offset(functionTable, 4 * std::uint64_t{functions}))
    return Damaged(image, "its export address table (" + std::to_string(functions) + " entries) lies outside its data");
  if (names > 0 && (!reader.Offset(nameTable, 4 * std::uint64_t{names}) ||
                    !reader.Offset(ordinalTable, 2 * std::uint64_t{names})))
    return Damaged(image, "its export name table (" + std::to_string(names) + " names) lies outside its data");
  for (std::uint32_t i = 0; i < names; ++i) {
    const std::uint32_t ordinal = *reader.At(ordinalTable + 2 * std::uint64_t{i}, 2);
    // The ordinal table holds indexes into the address table, counted from 0: with 3 functions, 0
    // to 2 pass and 3 is refused.
    if (ordinal >= functions) return Damaged(image, "its export " + std::to_string(i + 1) + " names no function");
    const auto name = reader.Text(*reader.At(nameTable + 4 * std::uint64_t{i}, 4), kMaxName);
    if (!name)
      return Damaged(image, reader.TextExhausted() ? "its export names take more bytes than the file holds"
                                                   : "its export name " + std::to_string(i + 1) + " lies outside its data");
    image.exports.push_back(*name);
  }
  return "";
}

// Walks the 20-byte import entries and, for each library, its list of thunks. A library joins
// image.imports only once its list has reached the closing empty entry.
std::string ReadImports(Reader& reader, Image& image) {
  if (image.directories.size() <= kImportDirectory || image.directories[kImportDirectory].rva == 0) return "";
  const Directory d = image.directories[kImportDirectory];
  const std::uint32_t word = image.wide ? 8 : 4;
  // The thunk lists walked, [first, end) in addresses: no two may overlap.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> lists;
  for (std::uint64_t at = d.rva;; at += 20) {
    // The directory's declared size plays no part: the walk goes on until the empty entry, so each
    // entry has to be checked before it is read.
    if (!reader.Offset(at, 20)) return Damaged(image, "its import table has no closing empty entry within its data");
    const std::uint32_t lookup = *reader.At(at, 4), nameRva = *reader.At(at + 12, 4), slots = *reader.At(at + 16, 4);
    if (nameRva == 0 && slots == 0) break;
    const std::string which = "its import " + std::to_string(image.imports.size() + 1);
    const auto library = reader.Text(nameRva, kMaxName);
    if (!library)
      return Damaged(image, reader.TextExhausted() ? "its import names take more bytes than the file holds"
                                                   : which + "'s library name lies outside its data");
    ImportedLibrary entry{*library, {}};
    // Without a lookup table, the address table is read instead; in the file it holds the same
    // thunks, until a loader puts addresses there.
    const std::uint64_t first = lookup != 0 ? lookup : slots;
    for (std::uint64_t t = first, k = 0;; t += word, ++k) {
      if (!reader.Word()) return Damaged(image, "its import lists share their entries");
      const auto low = reader.At(t, 4), high = word == 8 ? reader.At(t + 4, 4) : std::optional<std::uint32_t>(0);
      if (!low || !high) return Damaged(image, which + " (" + *library + ") has no closing empty entry within its data");
      // The address table is checked in step with the list, before the test for the end, so its
      // closing entry must lie within the data too. In a wide image with slots 0x2000, entry k = 2
      // is at 0x2010.
      if (!reader.Offset(std::uint64_t{slots} + k * word, word))
        return Damaged(image, which + " (" + *library + ")'s address table lies outside its data");
      if (*low == 0 && *high == 0) {
        // The range includes the closing entry: two 8-byte thunks from 0x3000 give [0x3000,
        // 0x3018). The address table is added only if it is a separate list, since otherwise the
        // same range would be entered twice and overlap itself.
        lists.emplace_back(first, t + word);
        if (lookup != 0) lists.emplace_back(slots, std::uint64_t{slots} + (k + 1) * word);
        break;
      }
      ImportedName name;
      name.slotRva = static_cast<std::uint32_t>(slots + k * word);
      // The top bit of a thunk marks an import by ordinal; in an 8-byte thunk it sits in the high
      // half. For example, 0x80000010 in a 4-byte thunk is ordinal 16.
      if ((word == 4 && (*low & 0x80000000u) != 0) || (word == 8 && (*high & 0x80000000u) != 0)) {
        name.ordinal = static_cast<std::uint16_t>(*low & 0xffff);
      } else {
        // The thunk points at a two-byte hint, which is skipped to reach the name.
        const auto text = reader.Text(*low + 2, kMaxName);
        if (!text)
          return Damaged(image, reader.TextExhausted() ? "its import names take more bytes than the file holds"
                                                       : which + " (" + *library + ") names a function outside its data");
        name.name = *text;
      }
      entry.names.push_back(std::move(name));
    }
    image.imports.push_back(std::move(entry));
  }
  // Once the ranges are sorted by start, comparing neighbours is enough: if any two overlap, some
  // adjacent pair does. Ends are exclusive, so lists that merely touch pass.
  std::sort(lists.begin(), lists.end());
  for (std::size_t i = 1; i < lists.size(); ++i)
    if (lists[i].first < lists[i - 1].second) return Damaged(image, "its import lists share their entries");
  return "";
}

// Checks and counts the relocations but applies none. Blocks follow one another, each an 8-byte
// header with page and size, then two-byte entries.
std::string ReadRelocations(Reader& reader, Image& image) {
  if (image.directories.size() <= kRelocationDirectory || image.directories[kRelocationDirectory].rva == 0) return "";
  const Directory d = image.directories[kRelocationDirectory];
  for (std::uint64_t at = d.rva, end = std::uint64_t{d.rva} + d.size; at < end;) {
    const std::string which = "its relocation block at " + Hex(at);
    if (end - at < 8) return Damaged(image, which + " is cut short");
    const std::uint32_t page = *reader.At(at, 4), size = *reader.At(at + 4, 4);
    // Refusing sizes below 8 also keeps the loop moving, as a size of 0 would leave at where it
    // is. A size of 12 means two entries.
    if (size < 8 || size % 2 != 0 || size > end - at)
      return Damaged(image, which + " declares " + std::to_string(size) + " bytes");
    for (std::uint64_t e = at + 8; e < at + size; e += 2) {
      // The top four bits are the type, the rest an offset in the page: 0xA123 on page 0x5000 is
      // type 10 and patches 8 bytes at 0x5123.
      const std::uint32_t entry = *reader.At(e, 2), type = entry >> 12;
      const std::uint64_t target = std::uint64_t{page} + (entry & 0xfff);
      const std::uint64_t width = type == 3 ? 4 : type == 10 ? 8 : 0;
      // Type 0 is padding that patches nothing; it has to be skipped before the width test, which
      // would reject it.
      if (type == 0) continue;
      if (width == 0) return Damaged(image, which + " has a relocation of unknown type " + std::to_string(type));
      if (target + width > image.sizeOfImage)
        return Damaged(image, which + " patches " + Hex(target) + ", outside its image");
      ++image.relocations;
    }
    ++image.relocationBlocks;
    at += size;
  }
  return "";
}

}  // namespace pe::detail
