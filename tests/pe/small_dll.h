// A small, sound 32-bit DLL made in memory, for the PE reader's tests and
// the damaged files made from it: four sections (.text with the entry,
// .rdata with one export and an import of free and malloc from msvcrt.dll,
// .rsrc with a version resource 1.2.3.4 "Small test DLL", .reloc with one
// relocation), 0xA00 bytes; or the same with up to 65,531 more.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pe_tests {

class Bytes {
 public:
  explicit Bytes(std::size_t size) : b_(size, 0) {}
  void Put(std::size_t at, std::uint32_t value, int n) {
    for (int i = 0; i < n; ++i) b_.at(at + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(value >> (8 * i));
  }
  void Text(std::size_t at, const std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i) b_.at(at + i) = static_cast<std::uint8_t>(s[i]);
  }
  std::vector<std::uint8_t>& data() { return b_; }

 private:
  std::vector<std::uint8_t> b_;
};

// A version resource block: length, value length, type, key, value,
// children, each part 4-byte aligned.
inline std::vector<std::uint8_t> VersionBlock(const std::u16string& key, const std::vector<std::uint8_t>& value,
                                              bool text, const std::vector<std::uint8_t>& children) {
  std::vector<std::uint8_t> b(6, 0);
  for (char16_t c : key + u'\0') {
    b.push_back(static_cast<std::uint8_t>(c));
    b.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  while (b.size() % 4 != 0) b.push_back(0);
  b.insert(b.end(), value.begin(), value.end());
  while (b.size() % 4 != 0) b.push_back(0);
  b.insert(b.end(), children.begin(), children.end());
  const std::size_t valueLength = text ? value.size() / 2 : value.size();
  b[0] = static_cast<std::uint8_t>(b.size());
  b[1] = static_cast<std::uint8_t>(b.size() >> 8);
  b[2] = static_cast<std::uint8_t>(valueLength);
  b[3] = static_cast<std::uint8_t>(valueLength >> 8);
  b[4] = text ? 1 : 0;
  return b;
}

inline std::vector<std::uint8_t> Utf16(const std::u16string& s) {
  std::vector<std::uint8_t> b;
  for (char16_t c : s + u'\0') {
    b.push_back(static_cast<std::uint8_t>(c));
    b.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  return b;
}

inline std::vector<std::uint8_t> VersionResource() {
  std::vector<std::uint8_t> fixed(52, 0);
  const std::uint32_t words[] = {0xfeef04bd, 0x10000, 0x00010002, 0x00030004};
  for (std::size_t w = 0; w < 4; ++w)
    for (std::size_t i = 0; i < 4; ++i) fixed[4 * w + i] = static_cast<std::uint8_t>(words[w] >> (8 * i));
  const auto entry = VersionBlock(u"FileDescription", Utf16(u"Small test DLL"), true, {});
  const auto table = VersionBlock(u"040904B0", {}, true, entry);
  const auto info = VersionBlock(u"StringFileInfo", {}, true, table);
  return VersionBlock(u"VS_VERSION_INFO", fixed, false, info);
}

// With `extraSections`, that many empty sections of 4 KiB each follow
// .reloc, the headers grow to hold their table and everything else moves up
// past them: a sound DLL of up to 65,535 sections. `version` is its version
// resource (at most 0x1a8 bytes).
inline std::vector<std::uint8_t> SmallDll(std::uint32_t extraSections = 0,
                                          const std::vector<std::uint8_t>& version = VersionResource()) {
  const std::uint32_t count = 4 + extraSections;
  const std::size_t coff = 0x44, opt = 0x58, table = opt + 224;
  const std::uint32_t headers = static_cast<std::uint32_t>((table + 40 * std::size_t{count} + 0x1ff) & ~std::size_t{0x1ff});
  const std::uint32_t dFile = headers - 0x200, dVa = ((headers + 0xfff) & ~0xfffu) - 0x1000;
  const auto va = [&](std::uint32_t rva) { return rva + dVa; };
  // The file offset of an address in .rdata (0x2000 at file 0x400).
  const auto r = [&](std::uint32_t rva) { return std::size_t{rva} - 0x2000 + 0x400 + dFile; };
  Bytes f(0xa00 + dFile);
  f.Text(0, "MZ");
  f.Put(0x3c, 0x40, 4);
  f.Text(0x40, std::string("PE\0\0", 4));
  f.Put(coff, 0x14c, 2);
  f.Put(coff + 2, count, 2);
  f.Put(coff + 16, 224, 2);
  f.Put(coff + 18, 0x2102, 2);  // DLL, 32-bit, executable
  f.Put(opt, 0x10b, 2);
  f.Put(opt + 16, va(0x1000), 4);  // entry
  f.Put(opt + 28, 0x10000000, 4);
  f.Put(opt + 32, 0x1000, 4);
  f.Put(opt + 36, 0x200, 4);
  f.Put(opt + 40, 4, 2);
  f.Put(opt + 48, 4, 2);
  f.Put(opt + 56, va(0x5000) + 0x1000 * extraSections, 4);  // SizeOfImage
  f.Put(opt + 60, headers, 4);                             // SizeOfHeaders
  f.Put(opt + 68, 2, 2);
  f.Put(opt + 70, 0x0540, 2);
  f.Put(opt + 92, 16, 4);
  const auto directory = [&](int i, std::uint32_t rva, std::uint32_t size) {
    f.Put(opt + 96 + 8 * static_cast<std::size_t>(i), va(rva), 4);
    f.Put(opt + 100 + 8 * static_cast<std::size_t>(i), size, 4);
  };
  directory(0, 0x2000, 0x80);
  directory(1, 0x2080, 40);
  directory(2, 0x3000, static_cast<std::uint32_t>(0x58 + version.size()));
  directory(5, 0x4000, 12);
  struct {
    const char* name;
    std::uint32_t va, offset, flags;
  } const sections[] = {{".text", 0x1000, 0x200, 0x60000020},
                        {".rdata", 0x2000, 0x400, 0x40000040},
                        {".rsrc", 0x3000, 0x600, 0x40000040},
                        {".reloc", 0x4000, 0x800, 0x42000040}};
  std::size_t h = table;
  for (const auto& s : sections) {
    f.Text(h, s.name);
    f.Put(h + 8, 0x200, 4);
    f.Put(h + 12, va(s.va), 4);
    f.Put(h + 16, 0x200, 4);
    f.Put(h + 20, s.offset + dFile, 4);
    f.Put(h + 36, s.flags, 4);
    h += 40;
  }
  for (std::uint32_t i = 0; i < extraSections; ++i, h += 40) {
    f.Text(h, ".empty");
    f.Put(h + 8, 0x1000, 4);
    f.Put(h + 12, va(0x5000) + 0x1000 * i, 4);
    f.Put(h + 36, 0x40000040, 4);
  }
  // .text: mov eax, 1; ret 12; then an absolute address, relocated.
  f.Text(0x200 + dFile, "\xb8\x01\x00\x00\x00\xc2\x0c\x00");
  f.Put(0x210 + dFile, 0x10000000 + va(0x2000), 4);
  // .rdata: the export table, then the imports.
  f.Put(r(0x200c), va(0x2070), 4);  // the DLL's name
  f.Put(r(0x2010), 1, 4);
  f.Put(r(0x2014), 1, 4);
  f.Put(r(0x2018), 1, 4);
  f.Put(r(0x201c), va(0x2040), 4);
  f.Put(r(0x2020), va(0x2044), 4);
  f.Put(r(0x2024), va(0x2048), 4);
  f.Put(r(0x2040), va(0x1000), 4);
  f.Put(r(0x2044), va(0x2050), 4);
  f.Text(r(0x2050), "REALPluginMain");
  f.Text(r(0x2070), "small.dll");
  f.Put(r(0x2080), va(0x20c0), 4);  // lookup list
  f.Put(r(0x208c), va(0x20e0), 4);  // library name
  f.Put(r(0x2090), va(0x20d0), 4);  // address table
  for (std::uint32_t list : {0x20c0u, 0x20d0u}) {
    f.Put(r(list), va(0x20f0), 4);
    f.Put(r(list + 4), va(0x2100), 4);
  }
  f.Text(r(0x20e0), "msvcrt.dll");
  f.Text(r(0x20f2), "free");
  f.Text(r(0x2102), "malloc");
  // .rsrc: type 16, name 1, language 0x409, then the data.
  const std::size_t rsrc = 0x600 + dFile;
  f.Put(rsrc + 14, 1, 2);
  f.Put(rsrc + 16, 16, 4);
  f.Put(rsrc + 20, 0x80000018, 4);
  f.Put(rsrc + 0x18 + 14, 1, 2);
  f.Put(rsrc + 0x18 + 16, 1, 4);
  f.Put(rsrc + 0x18 + 20, 0x80000030, 4);
  f.Put(rsrc + 0x30 + 14, 1, 2);
  f.Put(rsrc + 0x30 + 16, 0x409, 4);
  f.Put(rsrc + 0x30 + 20, 0x48, 4);
  f.Put(rsrc + 0x48, va(0x3058), 4);
  f.Put(rsrc + 0x4c, static_cast<std::uint32_t>(version.size()), 4);
  for (std::size_t i = 0; i < version.size(); ++i) f.data()[rsrc + 0x58 + i] = version[i];
  // .reloc: one 32-bit relocation at .text + 0x10.
  const std::size_t reloc = 0x800 + dFile;
  f.Put(reloc, va(0x1000), 4);
  f.Put(reloc + 4, 12, 4);
  f.Put(reloc + 8, 0x3010, 2);
  return f.data();
}

}  // namespace pe_tests
