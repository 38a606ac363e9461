// Damaged and crafted copies of a sound DLL, each with what a reader must
// say of it: cut short at every header boundary and inside each section,
// offsets near 4 GiB, an entry point moved out of the code, an import table
// whose descriptors share one list, a section count of 65,535, relocations
// and resources that point outside, another machine, no DLL flag.
// The PE unit tests read each from memory; make_damaged writes them out
// for the runner's cases.
#pragma once

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "pe/image.h"
#include "pe/source.h"

namespace pe_tests {

// What the reader makes of bytes held in memory, and the reason it refused
// them ("" when it read them).
inline std::variant<pe::Image, std::string> ReadBytes(const std::vector<std::uint8_t>& b,
                                                      pe::Layout layout = pe::Layout::kFile) {
  return pe::Read(pe::MemorySource(b.data(), b.size()), layout);
}

inline std::string Error(const std::variant<pe::Image, std::string>& r) {
  return std::holds_alternative<std::string>(r) ? std::get<std::string>(r) : "";
}

enum class Verdict {
  kRefused,     // refused by the PE checks: `pattern` matches the reason
  kUnloadable,  // sound, but no DLL this runner loads: `pattern` is what it is
};

struct Damaged {
  std::string name;
  std::vector<std::uint8_t> bytes;
  Verdict verdict;
  std::string pattern;  // a regular expression (ECMAScript and grep -E alike)
};

namespace detail {

inline void Put(std::vector<std::uint8_t>& b, std::uint64_t at, std::uint32_t value, int n) {
  for (int i = 0; i < n; ++i) b.at(static_cast<std::size_t>(at) + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(value >> (8 * i));
}

inline std::uint64_t FileOffset(const pe::Image& image, std::uint32_t rva) {
  const pe::Section* s = image.SectionAt(rva);
  return s == nullptr ? rva : std::uint64_t{s->rawOffset} + (rva - s->virtualAddress);
}

// Room for `n` more bytes at the end of the last section, which grows to
// hold them (its data then ends the file); their address and file offset.
struct Room {
  std::uint32_t rva;
  std::size_t at;
};
inline Room Grow(std::vector<std::uint8_t>& b, const pe::Image& image, std::uint32_t n) {
  const pe::Section& last = image.sections.back();
  const std::size_t offset = last.rawSize > 0 ? last.rawOffset : b.size();
  const std::size_t at = offset + last.rawSize;
  b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), n, 0);
  const auto raw = static_cast<std::uint32_t>(last.rawSize + n);
  Put(b, last.headerOffset + 8, last.virtualSize > raw ? last.virtualSize : raw, 4);
  Put(b, last.headerOffset + 16, raw, 4);
  Put(b, last.headerOffset + 20, static_cast<std::uint32_t>(offset), 4);
  const std::uint32_t rva = last.virtualAddress + last.rawSize;
  const std::uint32_t end = last.virtualAddress + (last.virtualSize > raw ? last.virtualSize : raw);
  Put(b, image.checksumOffset - 8, (end + 0xfff) & ~0xfffu, 4);  // SizeOfImage
  return {rva, at};
}

}  // namespace detail

inline std::vector<Damaged> DamagedCopies(const std::vector<std::uint8_t>& sound) {
  using detail::FileOffset;
  using detail::Put;
  const auto read = ReadBytes(sound);
  if (!std::holds_alternative<pe::Image>(read)) return {};
  const pe::Image& image = std::get<pe::Image>(read);
  const std::uint64_t pe = std::uint64_t{sound[0x3c]} | std::uint64_t{sound[0x3d]} << 8, opt = pe + 24;
  const std::uint64_t table = image.sections.front().headerOffset;
  const std::uint64_t dirs = opt + 96;
  std::vector<Damaged> cases;
  const auto add = [&](std::string name, Verdict verdict, std::string pattern, auto change) {
    std::vector<std::uint8_t> b = sound;
    change(b);
    cases.push_back({std::move(name), std::move(b), verdict, std::move(pattern)});
  };
  const auto refused = [&](std::string name, std::string pattern, auto change) {
    add(std::move(name), Verdict::kRefused, std::move(pattern), change);
  };

  // Cut short at each boundary of the headers, and one byte before the end
  // of each section's data.
  std::set<std::uint64_t> cuts = {2, 63, 64, pe + 3, pe + 23, pe + 24, table - 1, table + 39,
                                     table + 40 * image.sections.size() - 1, image.sizeOfHeaders - 1};
  for (const pe::Section& s : image.sections)
    if (s.rawSize > 0) cuts.insert(std::uint64_t{s.rawOffset} + s.rawSize - 1);
  for (const std::uint64_t length : cuts)
    refused("cut_at_" + std::to_string(length), "truncated (DLL|PE file): .*",
            [&](std::vector<std::uint8_t>& b) { b.resize(static_cast<std::size_t>(length)); });

  refused("pe_offset_near_4g", "truncated PE file: its PE header at byte 4294967280 lies past the end of the file.*",
          [&](auto& b) { Put(b, 0x3c, 0xfffffff0u, 4); });
  refused("import_table_near_4g", "damaged DLL: its import table \\(0xfffffff0, [0-9]+ bytes\\) lies outside its image",
          [&](auto& b) { Put(b, dirs + 8, 0xfffffff0u, 4); });
  refused("export_names_near_4g", "damaged DLL: its export name table \\([0-9]+ names\\) lies outside its data",
          [&](auto& b) { Put(b, FileOffset(image, image.directories[0].rva) + 32, 0xfffffff0u, 4); });
  refused("section_data_near_4g", "truncated DLL: section 1 \\[\\.text\\]'s data \\(bytes 4294966784 to [0-9]+\\) runs past the end of the file.*",
          [&](auto& b) { Put(b, table + 20, 0xfffffe00u, 4); });
  refused("import_name_near_4g", "damaged DLL: its import 1 \\(.*\\) names a function outside its data", [&](auto& b) {
    const auto descriptor = static_cast<std::size_t>(FileOffset(image, image.directories[1].rva));
    std::uint32_t lookup = 0;
    for (std::size_t i = 4; i-- > 0;) lookup = lookup << 8 | b[descriptor + i];
    Put(b, FileOffset(image, lookup), 0x7ffffff0u, 4);
  });
  refused("entry_moved_out", "damaged DLL: its entry point 0x[0-9a-f]+ lies outside its code",
          [&](auto& b) { Put(b, opt + 16, image.entryPoint + 0x01000000u, 4); });
  refused("entry_in_data", "damaged DLL: its entry point 0x[0-9a-f]+ lies outside its code",
          [&](auto& b) { Put(b, opt + 16, image.Find(".rdata")->virtualAddress, 4); });
  if (image.sections.size() < 65535) {  // a section count of 65,535 where there are fewer
    refused("sections_65535_cut", "truncated DLL: its section table \\(65535 sections\\) runs past the end of the file.*",
            [&](auto& b) { Put(b, pe + 6, 0xffff, 2); });
    refused("sections_65535", "damaged DLL: its section table ends past its headers \\([0-9]+ bytes\\)", [&](auto& b) {
      Put(b, pe + 6, 0xffff, 2);
      b.resize(static_cast<std::size_t>(table + 40 * 65535 + 4096), 0);
    });
  }
  refused("sections_overlap", "damaged DLL: section 2 \\[.*\\] at 0x[0-9a-f]+ overlaps the headers or the section before it",
          [&](auto& b) { Put(b, table + 40 + 12, image.sections[0].virtualAddress, 4); });
  refused("optional_header_short", "damaged DLL: its optional header is too short \\(64 bytes\\)",
          [&](auto& b) { Put(b, pe + 20, 64, 2); });
  refused("relocation_block_empty", "damaged DLL: its relocation block at 0x[0-9a-f]+ declares 0 bytes",
          [&](auto& b) { Put(b, FileOffset(image, image.directories[5].rva) + 4, 0, 4); });
  refused("relocation_outside", "damaged DLL: its relocation block at 0x[0-9a-f]+ patches 0x[0-9a-f]+, outside its image",
          [&](auto& b) { Put(b, FileOffset(image, image.directories[5].rva), 0x7ffff000u, 4); });
  refused("resource_loop", "damaged DLL: its resource tree is deeper than type, name and language",
          [&](auto& b) { Put(b, FileOffset(image, image.directories[2].rva) + 20, 0x80000000u, 4); });
  // 4,000 import descriptors that all name the first one's lists: a table
  // that would list its names 4,000 times over.
  refused("imports_share_one_list", "damaged DLL: its import lists share their entries", [&](auto& b) {
    const auto first = static_cast<std::size_t>(FileOffset(image, image.directories[1].rva));
    std::uint8_t descriptor[20];
    std::memcpy(descriptor, &b[first], 20);
    constexpr std::uint32_t kCount = 4000;
    const detail::Room room = detail::Grow(b, image, 20 * (kCount + 1));
    for (std::uint32_t i = 0; i < kCount; ++i) std::memcpy(&b[room.at + 20 * i], descriptor, 20);
    Put(b, dirs + 8, room.rva, 4);
    Put(b, dirs + 12, 20 * (kCount + 1), 4);
  });

  add("machine_amd64", Verdict::kUnloadable, "a 64-bit Windows DLL", [&](auto& b) { Put(b, pe + 4, 0x8664, 2); });
  add("machine_other", Verdict::kUnloadable, "a Windows DLL for machine 0x1234", [&](auto& b) { Put(b, pe + 4, 0x1234, 2); });
  add("not_a_dll", Verdict::kUnloadable, "a 32-bit Windows program",
      [&](auto& b) { Put(b, pe + 22, image.fileCharacteristics & ~std::uint32_t{pe::kFileDll}, 2); });
  return cases;
}

}  // namespace pe_tests
