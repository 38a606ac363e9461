// The PE reader's limits, each at its edge and one past it: section names of
// eight characters, export ordinals against the function count, relocation
// blocks of whole 16-bit entries, version blocks that follow a sibling of
// any length, and the checksum against a sum computed here on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "pe/image.h"
#include "pe/patch.h"
#include "pe/source.h"
#include "tests/pe/damaged.h"
#include "tests/pe/small_dll.h"

namespace {

using pe_tests::detail::FileOffset;
using pe_tests::detail::Put;
using pe_tests::Error;
using pe_tests::ReadBytes;

// The byte at a file offset, which the reader counts in 64 bits.
std::uint8_t& At(std::vector<std::uint8_t>& b, std::uint64_t offset) { return b.at(static_cast<std::size_t>(offset)); }


const pe::Image& SoundImage() {
  static const pe::Image image = std::get<pe::Image>(ReadBytes(pe_tests::SmallDll()));
  return image;
}

// A section's name field is 8 bytes; a name that fills them has no NUL, and
// the virtual size after it is not part of the name.
TEST(PeLimits, SectionNameIsAtMostItsEightBytes) {
  const struct {
    const char* field;  // the 8 bytes, NUL-padded
    const char* name;
  } cases[] = {{".text\0\0\0", ".text"}, {"1234567\0", "1234567"}, {"12345678", "12345678"}};
  for (const auto& c : cases) {
    std::vector<std::uint8_t> b = pe_tests::SmallDll();
    const std::uint64_t header = SoundImage().sections[0].headerOffset;
    for (int i = 0; i < 8; ++i) At(b, header + static_cast<std::uint64_t>(i)) = static_cast<std::uint8_t>(c.field[i]);
    Put(b, header + 8, 0x241, 4);  // the virtual size's first byte reads as 'A'
    const auto r = ReadBytes(b);
    ASSERT_EQ(Error(r), "") << c.name;
    EXPECT_EQ(std::get<pe::Image>(r).sections[0].name, c.name);
  }
}

// Each exported name's ordinal indexes the export address table: 0 to one
// less than the function count; the ordinal is read whole, both bytes.
TEST(PeLimits, ExportOrdinalIsBelowTheFunctionCount) {
  const struct {
    std::uint32_t functions, ordinal;
    bool sound;
  } cases[] = {{1, 0, true}, {1, 1, false}, {2, 1, true}, {2, 2, false}, {1, 256, false}};
  const pe::Image& sound = SoundImage();
  const std::uint64_t exports = FileOffset(sound, sound.directories[pe::kExportDirectory].rva);
  for (const auto& c : cases) {
    std::vector<std::uint8_t> b = pe_tests::SmallDll();
    Put(b, exports + 20, c.functions, 4);
    std::uint32_t ordinals = 0;
    for (int i = 3; i >= 0; --i) ordinals = ordinals << 8 | At(b, exports + 36 + static_cast<std::uint64_t>(i));
    Put(b, FileOffset(sound, ordinals), c.ordinal, 2);
    const std::string error = Error(ReadBytes(b));
    if (c.sound)
      EXPECT_EQ(error, "") << c.functions << " functions, ordinal " << c.ordinal;
    else
      EXPECT_EQ(error, "damaged DLL: its export 1 names no function") << c.functions << " functions, ordinal " << c.ordinal;
  }
}

// A relocation block is its 8-byte header and whole 2-byte entries, within
// the relocation table.
TEST(PeLimits, RelocationBlockIsHeaderAndWholeEntries) {
  const struct {
    std::uint32_t block, table;
    bool sound;
  } cases[] = {{12, 12, true}, {10, 10, true}, {8, 8, true},  {11, 12, false},
               {9, 12, false}, {7, 12, false}, {14, 12, false}, {0x0100000c, 12, false}};
  const pe::Image& sound = SoundImage();
  const std::uint32_t rva = sound.directories[pe::kRelocationDirectory].rva;
  const std::uint64_t directory = sound.checksumOffset + 32 + 8 * pe::kRelocationDirectory;
  char hexRva[16];
  std::snprintf(hexRva, sizeof hexRva, "0x%x", static_cast<unsigned>(rva));
  for (const auto& c : cases) {
    std::vector<std::uint8_t> b = pe_tests::SmallDll();
    Put(b, directory + 4, c.table, 4);
    Put(b, FileOffset(sound, rva) + 4, c.block, 4);
    const auto r = ReadBytes(b);
    if (c.sound)
      EXPECT_EQ(Error(r), "") << "a block of " << c.block << " bytes";
    else
      EXPECT_EQ(Error(r), std::string("damaged DLL: its relocation block at ") + hexRva + " declares " + std::to_string(c.block) +
                              " bytes");
  }
  // Fewer than 8 bytes left after a block: a block cut short. A 64-bit
  // relocation (type 10) patches 8 bytes, all within the image.
  std::vector<std::uint8_t> b = pe_tests::SmallDll();
  Put(b, directory + 4, 12 + 7, 4);
  char next[16];
  std::snprintf(next, sizeof next, "0x%x", static_cast<unsigned>(rva + 12));
  EXPECT_EQ(Error(ReadBytes(b)), std::string("damaged DLL: its relocation block at ") + next + " is cut short");
  const std::uint32_t lastPage = (sound.sizeOfImage - 8) & ~0xfffu;
  for (const std::uint32_t offset : {0xff8u, 0xff9u}) {
    b = pe_tests::SmallDll();
    Put(b, FileOffset(sound, rva), lastPage, 4);
    Put(b, FileOffset(sound, rva) + 8, 0xa000 | offset, 2);
    const std::string error = Error(ReadBytes(b));
    if (lastPage + offset + 8 <= sound.sizeOfImage)
      EXPECT_EQ(error, "");
    else
      EXPECT_NE(error.find("outside its image"), std::string::npos) << error;
  }
}

// A block without the padding VersionBlock puts after its value: a length
// of 4n + 2 where the value ends 2 bytes into a word.
std::vector<std::uint8_t> Unpadded(std::vector<std::uint8_t> block) {
  block.resize(block.size() - 2);
  block[0] = static_cast<std::uint8_t>(block.size());
  block[1] = static_cast<std::uint8_t>(block.size() >> 8);
  return block;
}

std::vector<std::uint8_t> Joined(const std::vector<std::vector<std::uint8_t>>& siblings) {
  std::vector<std::uint8_t> out;
  for (const auto& s : siblings) {
    while (out.size() % 4 != 0) out.push_back(0);
    out.insert(out.end(), s.begin(), s.end());
  }
  return out;
}

// A block with a binary value of `bytes` bytes and nothing after it: its
// length is 32 + bytes for the key "Translation".
std::vector<std::uint8_t> BinaryBlock(std::size_t bytes) {
  std::vector<std::uint8_t> block = pe_tests::VersionBlock(u"Translation", std::vector<std::uint8_t>(bytes, 0x11), false, {});
  block.resize(32 + bytes);
  block[0] = static_cast<std::uint8_t>(block.size());
  block[1] = static_cast<std::uint8_t>(block.size() >> 8);
  return block;
}

// Sibling blocks start at the first multiple of 4 from the end of the one
// before them, whatever its length: the description is found after a block
// of each length modulo 4, as a sibling of the string information and of the
// description itself.
TEST(PeLimits, VersionBlocksFollowSiblingsOfAnyLength) {
  using pe_tests::Utf16;
  using pe_tests::VersionBlock;
  const auto description = VersionBlock(u"FileDescription", Utf16(u"Small test DLL"), true, {});
  std::vector<std::uint8_t> fixed(52, 0);
  fixed[0] = 0xbd, fixed[1] = 0x04, fixed[2] = 0xef, fixed[3] = 0xfe;
  for (std::size_t bytes = 0; bytes < 4; ++bytes) {
    const auto before = BinaryBlock(bytes);
    ASSERT_EQ(before.size() % 4, bytes);
    for (const bool inTable : {false, true}) {
      const auto table = VersionBlock(u"040904B0", {}, true, inTable ? Joined({before, description}) : description);
      const auto info = VersionBlock(u"StringFileInfo", {}, true, table);
      const auto version = VersionBlock(u"VS_VERSION_INFO", fixed, false, inTable ? info : Joined({before, info}));
      const auto r = ReadBytes(pe_tests::SmallDll(0, version));
      ASSERT_EQ(Error(r), "");
      EXPECT_EQ(std::get<pe::Image>(r).version.description, "Small test DLL")
          << "after a block of " << before.size() << " bytes " << (inTable ? "in the string table" : "in the root");
    }
  }
}

// A file cut where its section table begins: the optional header is whole,
// the table is what runs past the end.
TEST(PeLimits, CutWhereTheSectionTableBegins) {
  std::vector<std::uint8_t> b = pe_tests::SmallDll();
  const std::uint64_t table = SoundImage().sections.front().headerOffset;
  b.resize(static_cast<std::size_t>(table));
  EXPECT_EQ(Error(ReadBytes(b)), "truncated DLL: its section table (4 sections) runs past the end of the file (" +
                                     std::to_string(table) + " bytes)");
  b.resize(static_cast<std::size_t>(table - 1));
  EXPECT_EQ(Error(ReadBytes(b)), "truncated DLL: its optional header runs past the end of the file (" +
                                     std::to_string(table - 1) + " bytes)");
}

// The certificate table (a file offset, not an address) may end at the
// file's last byte, where signatures are put, and not one byte further.
TEST(PeLimits, CertificateTableEndsWithinTheFile) {
  const std::uint64_t directory = SoundImage().checksumOffset + 32 + 8 * pe::kSecurityDirectory;
  for (const std::uint32_t past : {0u, 1u}) {
    std::vector<std::uint8_t> b = pe_tests::SmallDll();
    const auto at = static_cast<std::uint32_t>(b.size() - 16 + past);
    Put(b, directory, at, 4);
    Put(b, directory + 4, 16, 4);
    const std::string error = Error(ReadBytes(b));
    if (past == 0)
      EXPECT_EQ(error, "");
    else
      EXPECT_EQ(error, "truncated DLL: its certificate table (0x" + [&] {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(at));
        return std::string(hex);
      }() + ", 16 bytes) runs past the end of the file");
  }
}

// A PE file begins with the two bytes MZ, in that order.
TEST(PeLimits, BeginsWithMZ) {
  for (const char* start : {"MZ", "ZM", "MA", "AZ", "mz"}) {
    std::vector<std::uint8_t> b = pe_tests::SmallDll();
    b[0] = static_cast<std::uint8_t>(start[0]);
    b[1] = static_cast<std::uint8_t>(start[1]);
    EXPECT_EQ(Error(ReadBytes(b)), std::string(start) == "MZ" ? "" : "not a PE file") << start;
  }
}

// Every field of the optional header is read from its own place and
// whole: each set to a value no other field holds, in both of its bytes.
TEST(PeLimits, OptionalHeaderFieldsAreReadFromTheirPlaces) {
  std::vector<std::uint8_t> b = pe_tests::SmallDll();
  const std::uint64_t opt = SoundImage().checksumOffset - 64;
  Put(b, opt + 40, 0x0106, 2);  // operating system 262.513
  Put(b, opt + 42, 0x0201, 2);
  Put(b, opt + 44, 0x0907, 4);  // the image's own version, read by no one
  Put(b, opt + 48, 0x0305, 2);  // subsystem 773.1026
  Put(b, opt + 50, 0x0402, 2);
  Put(b, opt + 52, 0x0b0a, 4);  // reserved
  Put(b, opt + 64, 0x12345678, 4);
  Put(b, opt + 68, 0x0103, 2);
  Put(b, opt + 70, 0x0140, 2);
  const auto r = ReadBytes(b);
  ASSERT_EQ(Error(r), "");
  const pe::Image& image = std::get<pe::Image>(r);
  EXPECT_EQ(image.osVersion[0], 0x0106);
  EXPECT_EQ(image.osVersion[1], 0x0201);
  EXPECT_EQ(image.subsystemVersion[0], 0x0305);
  EXPECT_EQ(image.subsystemVersion[1], 0x0402);
  EXPECT_EQ(image.checksum, 0x12345678u);
  EXPECT_EQ(image.subsystem, 0x0103);
  EXPECT_EQ(image.dllCharacteristics, 0x0140);
  EXPECT_EQ(image.entryPoint, SoundImage().entryPoint);
  EXPECT_EQ(image.sizeOfImage, SoundImage().sizeOfImage);
  EXPECT_EQ(image.imageBase, 0x10000000u);
  // The 32-bit sizes to their fourth byte: an image 16 MiB larger reads as
  // such, headers 16 MiB larger run past the file.
  std::vector<std::uint8_t> larger = pe_tests::SmallDll();
  Put(larger, opt + 56, SoundImage().sizeOfImage + 0x01000000u, 4);
  const auto l = ReadBytes(larger);
  ASSERT_EQ(Error(l), "");
  EXPECT_EQ(std::get<pe::Image>(l).sizeOfImage, SoundImage().sizeOfImage + 0x01000000u);
  std::vector<std::uint8_t> headers = pe_tests::SmallDll();
  Put(headers, opt + 60, SoundImage().sizeOfHeaders + 0x01000000u, 4);
  EXPECT_EQ(Error(ReadBytes(headers)).rfind("truncated DLL: its headers (" +
                                            std::to_string(SoundImage().sizeOfHeaders + 0x01000000u) +
                                            " bytes) run past the end of the file", 0), 0u)
      << Error(ReadBytes(headers));
}

// The entry point lies inside its code section: its last byte at the most.
TEST(PeLimits, EntryPointLiesWithinItsSection) {
  const pe::Section& text = SoundImage().sections[0];
  const std::uint32_t end = text.virtualAddress + std::max(text.virtualSize, text.rawSize);
  for (const std::uint32_t entry : {text.virtualAddress, end - 1, end}) {
    std::vector<std::uint8_t> b = pe_tests::SmallDll();
    Put(b, SoundImage().checksumOffset - 64 + 16, entry, 4);
    const std::string error = Error(ReadBytes(b));
    if (entry < end)
      EXPECT_EQ(error, "") << std::hex << entry;
    else
      EXPECT_NE(error.find("its entry point"), std::string::npos) << error;
  }
}

// Each data directory is named in words; one outside the image says so.
// The certificate table is a file offset, not an address, and lies past
// the end of the file instead.
TEST(PeLimits, EveryDataDirectoryIsNamed) {
  const char* const names[16] = {"export", "import", "resource", "exception", "certificate", "relocation",
                                 "debug", "architecture", "global pointer", "TLS", "load configuration",
                                 "bound import", "import address", "delay import", "runtime header", "reserved"};
  const std::uint64_t directories = SoundImage().checksumOffset + 32;
  for (unsigned i = 0; i < 16; ++i) {
    std::vector<std::uint8_t> b = pe_tests::SmallDll();
    Put(b, directories + 8 * i, 0xfffffff0u, 4);
    Put(b, directories + 8 * i + 4, 0x20, 4);
    const std::string where = i == pe::kSecurityDirectory ? "runs past the end of the file" : "lies outside its image";
    EXPECT_EQ(Error(ReadBytes(b)), std::string(i == pe::kSecurityDirectory ? "truncated" : "damaged") + " DLL: its " +
                                       names[i] + " table (0xfffffff0, 32 bytes) " + where);
  }
}

// Only the tables the reader reads must lie in the file's data: a debug
// table in the image but past every section's data is no fault, while the
// same place for the relocations is; an empty table may end where its
// section's data ends.
TEST(PeLimits, TablesTheReaderReadsLieInTheFilesData) {
  const pe::Image& sound = SoundImage();
  const std::uint64_t directories = sound.checksumOffset + 32;
  const pe::Section& reloc = *sound.Find(".reloc");
  const std::uint32_t pastData = reloc.virtualAddress + reloc.rawSize + 0x100;  // below SizeOfImage
  ASSERT_LT(pastData + 0x10, sound.sizeOfImage);
  {
    std::vector<std::uint8_t> b = pe_tests::SmallDll();
    Put(b, directories + 8 * 6, pastData, 4);
    Put(b, directories + 8 * 6 + 4, 0x10, 4);
    EXPECT_EQ(Error(ReadBytes(b)), "");
    Put(b, directories + 8 * pe::kRelocationDirectory, pastData, 4);
    Put(b, directories + 8 * pe::kRelocationDirectory + 4, 0x10, 4);
    EXPECT_NE(Error(ReadBytes(b)), "");
  }
  {
    // .reloc larger in memory than in the file: its data ends inside it.
    std::vector<std::uint8_t> b = pe_tests::SmallDll();
    Put(b, reloc.headerOffset + 8, reloc.rawSize + 0x100, 4);
    Put(b, directories + 8 * pe::kRelocationDirectory, reloc.virtualAddress + reloc.rawSize, 4);
    Put(b, directories + 8 * pe::kRelocationDirectory + 4, 0, 4);
    EXPECT_EQ(Error(ReadBytes(b)), "");
    Put(b, directories + 8 * pe::kRelocationDirectory + 4, 2, 4);
    EXPECT_EQ(Error(ReadBytes(b)),
              "truncated DLL: its relocation table (0x4200, 2 bytes) lies beyond its section's data in the file");
  }
}

// A version resource whose string table holds `entries`.
std::vector<std::uint8_t> VersionWith(const std::vector<std::vector<std::uint8_t>>& entries) {
  using pe_tests::VersionBlock;
  std::vector<std::uint8_t> fixed(52, 0);
  fixed[0] = 0xbd, fixed[1] = 0x04, fixed[2] = 0xef, fixed[3] = 0xfe;
  const auto table = VersionBlock(u"040904B0", {}, true, Joined(entries));
  return VersionBlock(u"VS_VERSION_INFO", fixed, false, VersionBlock(u"StringFileInfo", {}, true, table));
}

std::string DescriptionOf(const std::vector<std::vector<std::uint8_t>>& entries) {
  const auto r = ReadBytes(pe_tests::SmallDll(0, VersionWith(entries)));
  return Error(r).empty() ? std::get<pe::Image>(r).version.description : "error: " + Error(r);
}

// The description is the value's UTF-16 text in UTF-8, as many units as
// the value's length says (or up to a NUL); a block whose key runs to its
// end is malformed and ends the walk.
TEST(PeLimits, VersionTextIsItsValueInUtf8) {
  using pe_tests::Utf16;
  using pe_tests::VersionBlock;
  const auto entry = [](const std::u16string& text) {
    return VersionBlock(u"FileDescription", Utf16(text), true, {});
  };
  EXPECT_EQ(DescriptionOf({entry(u"A\u00e9\u03a9\u20ac\u07ff\u0800\uffff")}),
            "A\xc3\xa9\xce\xa9\xe2\x82\xac\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf");
  auto five = entry(u"Small test DLL");
  five[2] = 5, five[3] = 0;  // the value's length, in units
  EXPECT_EQ(DescriptionOf({five}), "Small");
  // A key with no NUL within its block (a length of 4n + 1).
  auto unterminated = Unpadded(VersionBlock(u"Comments", {}, true, {}));
  unterminated.resize(6 + 2 * 8 + 1);
  unterminated[0] = static_cast<std::uint8_t>(unterminated.size());
  EXPECT_EQ(DescriptionOf({unterminated, entry(u"after")}), "");
  EXPECT_EQ(DescriptionOf({entry(u"first"), unterminated}), "first");
}

// The resource tree: each directory and its entries within the table (the
// version's 16-byte data entry, at 0x48, may end at the table's end but not
// one byte past it), every entry walked once (directories that share entries
// are refused once the walk has met more entries than the table's 8-byte
// slots: 64 in a table of 512 bytes), and a data entry's whole 32-bit size
// counted.
TEST(PeLimits, ResourceTreeLiesInItsTableEachEntryOnce) {
  const pe::Image& sound = SoundImage();
  const std::uint64_t directory = sound.checksumOffset + 32 + 8 * pe::kResourceDirectory;
  const std::uint32_t rva = sound.directories[pe::kResourceDirectory].rva;
  const std::uint64_t rsrc = FileOffset(sound, rva);
  const struct {
    std::uint32_t size;
    const char* error;
  } sizes[] = {{24, "damaged DLL: its resource directory lies outside its table"},
               {23, "damaged DLL: its resource directory's entries lie outside its table"},
               {15, "damaged DLL: its resource directory lies outside its table"},
               {0x58, ""},
               {0x57, "damaged DLL: its resource entry lies outside its table"}};
  for (const auto& c : sizes) {
    std::vector<std::uint8_t> b = pe_tests::SmallDll();
    Put(b, directory + 4, c.size, 4);
    EXPECT_EQ(Error(ReadBytes(b)), c.error) << "a table of " << c.size << " bytes";
  }
  {
    // Ten types, each the same ten names, each the same ten languages, on
    // one data entry: 1,110 entries walked in a table of 64.
    std::vector<std::uint8_t> b = pe_tests::SmallDll();
    std::fill(b.begin() + static_cast<std::ptrdiff_t>(rsrc), b.begin() + static_cast<std::ptrdiff_t>(rsrc + 0x200), 0);
    Put(b, directory + 4, 0x200, 4);
    for (const std::uint32_t dir : {0x00u, 0x60u, 0xc0u}) {
      Put(b, rsrc + dir + 14, 10, 2);
      for (std::uint32_t i = 0; i < 10; ++i) {
        Put(b, rsrc + dir + 16 + 8 * i, 100 + i, 4);
        Put(b, rsrc + dir + 20 + 8 * i, dir == 0xc0 ? 0x120u : 0x80000000u | (dir + 0x60), 4);
      }
    }
    Put(b, rsrc + 0x120, rva + 0x140, 4);
    Put(b, rsrc + 0x124, 4, 4);
    EXPECT_EQ(Error(ReadBytes(b)), "damaged DLL: its resource directories share their entries");
    // Types x names x languages sharing their directories: the walk meets
    // types + types x names + types x names x languages entries.
    const struct {
      std::uint32_t types, names, languages;
      const char* error;
    } shapes[] = {{1, 1, 1, ""},
                  {4, 3, 4, ""},  // 64 entries: as many as the table has slots
                  {5, 3, 3, "damaged DLL: its resource directories share their entries"}};  // 65
    for (const auto& c : shapes) {
      Put(b, rsrc + 0x00 + 14, c.types, 2);
      Put(b, rsrc + 0x60 + 14, c.names, 2);
      Put(b, rsrc + 0xc0 + 14, c.languages, 2);
      EXPECT_EQ(Error(ReadBytes(b)), c.error) << c.types << " x " << c.names << " x " << c.languages;
    }
  }
  {
    // The version's data entry (found through the tree) with a size of
    // 16 MiB more than it has.
    std::vector<std::uint8_t> b = pe_tests::SmallDll();
    const std::uint32_t entry = 0x48;
    std::uint32_t size = 0;
    for (int i = 3; i >= 0; --i) size = size << 8 | At(b, rsrc + entry + 4 + static_cast<std::uint64_t>(i));
    ASSERT_NE(size, 0u);
    Put(b, rsrc + entry + 4, size | 0x01000000u, 4);
    EXPECT_NE(Error(ReadBytes(b)).find("its resource data at"), std::string::npos);
  }
  {
    // Bit 31 alone marks a subdirectory: a language entry's odd target is a
    // data entry (here one that points outside), not a level too deep.
    std::vector<std::uint8_t> b = pe_tests::SmallDll();
    Put(b, rsrc + 0x30 + 20, 0x49, 4);
    EXPECT_EQ(Error(ReadBytes(b)).rfind("damaged DLL: its resource data at", 0), 0u) << Error(ReadBytes(b));
  }
}

// The optional header's magic number is PE32's or PE32+'s.
TEST(PeLimits, OptionalHeaderMagicIsPe32OrPe32Plus) {
  for (const std::uint32_t magic : {0x10au, 0x10cu, 0x20au, 0x20cu, 0u}) {
    std::vector<std::uint8_t> b = pe_tests::SmallDll();
    Put(b, SoundImage().checksumOffset - 64, magic, 2);
    EXPECT_EQ(Error(ReadBytes(b)), "damaged DLL: its optional header has no PE32 or PE32+ magic number") << magic;
  }
}

// A section's bytes in the file count up to its virtual size (all its raw
// data where the virtual size is 0); a table may lie in the headers, within
// them, and in a mapped image up to its last byte.
TEST(PeLimits, TablesLieWithinTheBytesTheyCanBeReadFrom) {
  const pe::Image& sound = SoundImage();
  const std::uint64_t relocations = sound.checksumOffset + 32 + 8 * pe::kRelocationDirectory;
  const pe::Section& reloc = *sound.Find(".reloc");
  const std::uint32_t size = sound.directories[pe::kRelocationDirectory].size;  // 12, at the section's start
  for (const std::uint32_t virtualSize : {0u, 1u, size - 1, size}) {
    std::vector<std::uint8_t> b = pe_tests::SmallDll();
    Put(b, reloc.headerOffset + 8, virtualSize, 4);
    const std::string error = Error(ReadBytes(b));
    if (virtualSize == 0 || virtualSize == size)
      EXPECT_EQ(error, "") << "a virtual size of " << virtualSize;
    else
      EXPECT_NE(error.find("its relocation table"), std::string::npos) << "a virtual size of " << virtualSize;
  }
  // The relocations moved into the headers' last bytes, and one byte further.
  const std::uint64_t fromFile = FileOffset(sound, sound.directories[pe::kRelocationDirectory].rva);
  for (const std::uint32_t at : {sound.sizeOfHeaders - size, sound.sizeOfHeaders - size + 1}) {
    std::vector<std::uint8_t> b = pe_tests::SmallDll();
    // The block without its last two bytes, padding, which the headers'
    // zeros hold already (and which one byte further would reach .text);
    // its page is the same, only where the block lies has moved.
    std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(fromFile), size - 2, b.begin() + static_cast<std::ptrdiff_t>(at));
    Put(b, relocations, at, 4);
    const auto r = ReadBytes(b);
    if (at + size == sound.sizeOfHeaders) {
      ASSERT_EQ(Error(r), "");
      EXPECT_EQ(std::get<pe::Image>(r).relocations, 1u);
    } else {
      EXPECT_NE(Error(r), "");
    }
  }
  // In a mapped image, the relocations moved to its very end.
  const std::vector<std::uint8_t> file = pe_tests::SmallDll();
  std::vector<std::uint8_t> mapped(sound.sizeOfImage, 0);
  std::copy_n(file.begin(), sound.sizeOfHeaders, mapped.begin());
  for (const pe::Section& sec : sound.sections)
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(sec.rawOffset), sec.rawSize,
                mapped.begin() + static_cast<std::ptrdiff_t>(sec.virtualAddress));
  std::copy_n(mapped.begin() + static_cast<std::ptrdiff_t>(reloc.virtualAddress), size,
              mapped.end() - static_cast<std::ptrdiff_t>(size));
  Put(mapped, relocations, sound.sizeOfImage - size, 4);
  const auto r = pe::Read(pe::MemorySource(mapped.data(), mapped.size()), pe::Layout::kMapped);
  ASSERT_EQ(Error(r), "");
  EXPECT_EQ(std::get<pe::Image>(r).relocations, 1u);
}

// A name the tables point to is at most 1,024 bytes.
TEST(PeLimits, NamesAreAtMost1024Bytes) {
  const pe::Image& sound = SoundImage();
  const std::uint64_t exports = FileOffset(sound, sound.directories[pe::kExportDirectory].rva);
  for (const std::size_t length : {1024u, 1025u}) {
    std::vector<std::uint8_t> b = pe_tests::SmallDll();
    const pe_tests::detail::Room room = pe_tests::detail::Grow(b, sound, 1100);
    std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(room.at), length, 'n');
    std::uint32_t names = 0;
    for (int i = 3; i >= 0; --i) names = names << 8 | At(b, exports + 32 + static_cast<std::uint64_t>(i));
    Put(b, FileOffset(sound, names), room.rva, 4);
    const auto r = ReadBytes(b);
    if (length == 1024) {
      ASSERT_EQ(Error(r), "");
      EXPECT_EQ(std::get<pe::Image>(r).exports[0], std::string(1024, 'n'));
    } else {
      EXPECT_EQ(Error(r), "damaged DLL: its export name 1 lies outside its data");
    }
  }
}

// The small DLL as a 64-bit (PE32+) one: the optional header 16 bytes
// longer (an 8-byte image base and stack and heap sizes), its section table
// after it, import lists of 8-byte entries, the address table moved to
// 0x2110 to make room.
std::vector<std::uint8_t> Pe32Plus(std::uint64_t imageBase) {
  std::vector<std::uint8_t> b = pe_tests::SmallDll();
  const pe::Image& small = SoundImage();
  const std::uint64_t opt = small.checksumOffset - 64, coff = opt - 20;
  const std::uint64_t table = small.sections.front().headerOffset, tableEnd = table + 40 * small.sections.size();
  std::copy_backward(b.begin() + static_cast<std::ptrdiff_t>(opt + 72), b.begin() + static_cast<std::ptrdiff_t>(tableEnd),
                     b.begin() + static_cast<std::ptrdiff_t>(tableEnd + 16));
  std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(opt + 72), 16, 0);
  Put(b, coff, pe::kMachineAmd64, 2);
  Put(b, coff + 16, 240, 2);
  Put(b, coff + 18, 0x2022, 2);  // DLL, large addresses, executable
  Put(b, opt, 0x20b, 2);
  Put(b, opt + 24, static_cast<std::uint32_t>(imageBase), 4);
  Put(b, opt + 28, static_cast<std::uint32_t>(imageBase >> 32), 4);
  const std::uint32_t dVa = small.sections[1].virtualAddress - 0x2000;
  const std::uint64_t descriptor = FileOffset(small, small.directories[pe::kImportDirectory].rva);
  const std::uint64_t lookup = FileOffset(small, 0x20c0 + dVa);
  const std::uint64_t slots = FileOffset(small, 0x2110 + dVa);
  for (const std::uint64_t list : {lookup, slots}) {
    std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(list), 24, 0);
    Put(b, list, 0x20f0 + dVa, 4);
    Put(b, list + 8, 0x2100 + dVa, 4);
  }
  Put(b, descriptor + 16, 0x2110 + dVa, 4);
  return b;
}

TEST(PeLimits, ReadsPe32PlusImages) {
  const std::uint64_t base = 0x0000000180000000ull;
  std::vector<std::uint8_t> b = Pe32Plus(base);
  const auto r = ReadBytes(b);
  ASSERT_EQ(Error(r), "");
  const pe::Image& image = std::get<pe::Image>(r);
  EXPECT_TRUE(image.wide);
  EXPECT_EQ(image.machine, pe::kMachineAmd64);
  EXPECT_EQ(image.imageBase, base);
  EXPECT_EQ(image.sizeOfImage, SoundImage().sizeOfImage);
  EXPECT_EQ(image.dllCharacteristics, SoundImage().dllCharacteristics);
  EXPECT_EQ(image.exports, SoundImage().exports);
  ASSERT_EQ(image.imports.size(), 1u);
  ASSERT_EQ(image.imports[0].names.size(), 2u);
  EXPECT_EQ(image.imports[0].names[0].name, "free");
  EXPECT_EQ(image.imports[0].names[1].name, "malloc");
  const std::uint32_t dVa = SoundImage().sections[1].virtualAddress - 0x2000;
  EXPECT_EQ(image.imports[0].names[1].slotRva, 0x2118 + dVa);
  EXPECT_EQ(image.version.description, "Small test DLL");
  // An import by ordinal: bit 63 of its entry, in the high word.
  const std::uint64_t lookup = FileOffset(SoundImage(), 0x20c0 + dVa);
  Put(b, lookup + 8, 7, 4);
  Put(b, lookup + 12, 0x80000000u, 4);
  const auto byOrdinal = ReadBytes(b);
  ASSERT_EQ(Error(byOrdinal), "");
  EXPECT_EQ(std::get<pe::Image>(byOrdinal).imports[0].names[1].name, "");
  EXPECT_EQ(std::get<pe::Image>(byOrdinal).imports[0].names[1].ordinal, 7);
  // Bit 31 alone is part of a name's address there, not an ordinal flag.
  Put(b, lookup + 8, 0x80000000u | (0x2100 + dVa), 4);
  Put(b, lookup + 12, 0, 4);
  EXPECT_NE(Error(ReadBytes(b)), "");
}

// Every table is optional: with any one of them absent (its directory
// entry zero, or the directory list too short to hold it) the rest read as
// before; an optional header with no directories at all holds none.
TEST(PeLimits, EachTableIsOptional) {
  const pe::Image& sound = SoundImage();
  const std::uint64_t opt = sound.checksumOffset - 64, directories = opt + 96;
  for (const unsigned i : {pe::kExportDirectory, pe::kImportDirectory, pe::kResourceDirectory,
                           pe::kRelocationDirectory}) {
    std::vector<std::uint8_t> b = pe_tests::SmallDll();
    Put(b, directories + 8 * i, 0, 4);
    Put(b, directories + 8 * i + 4, 0, 4);
    const auto r = ReadBytes(b);
    ASSERT_EQ(Error(r), "") << "without directory " << i;
    const pe::Image& image = std::get<pe::Image>(r);
    EXPECT_EQ(image.exports.size(), i == pe::kExportDirectory ? 0u : 1u);
    EXPECT_EQ(image.imports.size(), i == pe::kImportDirectory ? 0u : 1u);
    EXPECT_EQ(image.version.present, i != pe::kResourceDirectory);
    EXPECT_EQ(image.relocationBlocks, i == pe::kRelocationDirectory ? 0u : 1u);
  }
  // At most 16 directories are read, whatever the count says.
  for (const std::uint32_t count : {0u, 1u, 2u, 16u, 17u, 0xffffffffu}) {
    std::vector<std::uint8_t> b = pe_tests::SmallDll();
    Put(b, opt + 92, count, 4);  // NumberOfRvaAndSizes
    const auto r = ReadBytes(b);
    ASSERT_EQ(Error(r), "") << count << " directories";
    EXPECT_EQ(std::get<pe::Image>(r).directories.size(), std::min(count, 16u));
    EXPECT_EQ(std::get<pe::Image>(r).exports.size(), count >= 1 ? 1u : 0u);
    EXPECT_EQ(std::get<pe::Image>(r).imports.size(), count >= 2 ? 1u : 0u);
  }
  // The section table right after a 96-byte optional header, which holds
  // no directory; one byte less is too short.
  for (const std::uint32_t size : {96u, 95u}) {
    std::vector<std::uint8_t> b = pe_tests::SmallDll();
    const std::uint64_t table = sound.sections.front().headerOffset;
    std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(table), 40 * sound.sections.size(),
                b.begin() + static_cast<std::ptrdiff_t>(opt + size));
    Put(b, opt - 4, size, 2);  // SizeOfOptionalHeader
    Put(b, opt + 92, 0, 4);
    const std::string error = Error(ReadBytes(b));
    if (size == 96)
      EXPECT_EQ(error, "");
    else
      EXPECT_EQ(error, "damaged DLL: its optional header is too short (95 bytes)");
  }
  // The size is read whole, both bytes: 256 more puts the section table
  // past the headers.
  std::vector<std::uint8_t> longer = pe_tests::SmallDll();
  Put(longer, opt - 4, 224 + 256, 2);
  EXPECT_EQ(Error(ReadBytes(longer)), "damaged DLL: its section table ends past its headers (512 bytes)");
}

// A section with no data in the file (an uninitialised one) has no place
// there: its file offset, however large, is never read.
TEST(PeLimits, ASectionWithNoDataInTheFileHasNoPlaceThere) {
  std::vector<std::uint8_t> b = pe_tests::SmallDll(1);
  const auto sound = ReadBytes(b);
  ASSERT_EQ(Error(sound), "");
  const pe::Section empty = std::get<pe::Image>(sound).sections.back();
  ASSERT_EQ(empty.rawSize, 0u);
  Put(b, empty.headerOffset + 20, 0xfffff000u, 4);
  EXPECT_EQ(Error(ReadBytes(b)), "");
}

// The export table is at least its 40-byte header; its counts and addresses
// are read whole, all 32 bits.
TEST(PeLimits, ExportTableHeaderAndCounts) {
  const pe::Image& sound = SoundImage();
  const std::uint64_t directory = sound.checksumOffset + 32 + 8 * pe::kExportDirectory;
  const std::uint64_t exports = FileOffset(sound, sound.directories[pe::kExportDirectory].rva);
  for (const std::uint32_t size : {40u, 39u}) {
    std::vector<std::uint8_t> b = pe_tests::SmallDll();
    Put(b, directory + 4, size, 4);
    EXPECT_EQ(Error(ReadBytes(b)), size == 40 ? "" : "damaged DLL: its export table is shorter than its 40-byte header");
  }
  // Each count and address in the header is read whole: 16 MiB added to one
  // (its fourth byte) puts the table it gives outside the data.
  const struct {
    std::uint32_t at;
    const char* error;
  } fields[] = {
      {20, "damaged DLL: its export address table (16777217 entries) lies outside its data"},
      {24, "damaged DLL: its export name table (16777217 names) lies outside its data"},
      {28, "damaged DLL: its export address table (1 entries) lies outside its data"},
      {32, "damaged DLL: its export name table (1 names) lies outside its data"},
      {36, "damaged DLL: its export name table (1 names) lies outside its data"},
  };
  for (const auto& f : fields) {
    std::vector<std::uint8_t> b = pe_tests::SmallDll();
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | At(b, exports + f.at + static_cast<std::uint64_t>(i));
    Put(b, exports + f.at, value + 0x01000000u, 4);
    EXPECT_EQ(Error(ReadBytes(b)), f.error) << "16 MiB added at byte " << f.at;
  }
}

// Each address in an import descriptor is read whole: 16 MiB added to one
// (its fourth byte) puts what it gives outside the data.
TEST(PeLimits, ImportDescriptorAddressesAreReadWhole) {
  const pe::Image& sound = SoundImage();
  const std::uint64_t descriptor = FileOffset(sound, sound.directories[pe::kImportDirectory].rva);
  for (const std::uint64_t field : {0u, 12u, 16u}) {
    std::vector<std::uint8_t> b = pe_tests::SmallDll();
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | At(b, descriptor + field + static_cast<std::uint64_t>(i));
    Put(b, descriptor + field, value + 0x01000000u, 4);
    EXPECT_EQ(Error(ReadBytes(b)).rfind("damaged DLL: its import 1", 0), 0u)
        << "16 MiB added at byte " << field << ": " << Error(ReadBytes(b));
  }
}

// Import descriptors follow each other 20 bytes apart, each library with its
// own lists.
TEST(PeLimits, ImportsOfTwoLibraries) {
  const pe::Image& sound = SoundImage();
  const std::uint32_t dVa = sound.sections[1].virtualAddress - 0x2000;
  const auto at = [&](std::uint32_t rva) { return FileOffset(sound, rva + dVa); };
  std::vector<std::uint8_t> b = pe_tests::SmallDll();
  Put(b, sound.checksumOffset + 32 + 8 * pe::kImportDirectory + 4, 60, 4);
  Put(b, at(0x2094), 0x2120 + dVa, 4);  // the second: lookup list, name, address table
  Put(b, at(0x2094 + 12), 0x2140 + dVa, 4);
  Put(b, at(0x2094 + 16), 0x2130 + dVa, 4);
  for (const std::uint32_t list : {0x2120u, 0x2130u}) Put(b, at(list), 0x2100 + dVa, 4);
  const std::string name = "kernel32.dll";
  std::copy(name.begin(), name.end(), b.begin() + static_cast<std::ptrdiff_t>(at(0x2140)));
  const auto r = ReadBytes(b);
  ASSERT_EQ(Error(r), "");
  const pe::Image& image = std::get<pe::Image>(r);
  ASSERT_EQ(image.imports.size(), 2u);
  EXPECT_EQ(image.imports[0].name, "msvcrt.dll");
  EXPECT_EQ(image.imports[0].names.size(), 2u);
  EXPECT_EQ(image.imports[1].name, "kernel32.dll");
  ASSERT_EQ(image.imports[1].names.size(), 1u);
  EXPECT_EQ(image.imports[1].names[0].name, "malloc");
  EXPECT_EQ(image.imports[1].names[0].slotRva, 0x2130 + dVa);
}

// A 32-bit import entry with bit 31 set is an ordinal, its low 16 bits;
// without it, the address of a hint and a name, at any address.
TEST(PeLimits, Imports32ByOrdinalOrName) {
  const pe::Image& sound = SoundImage();
  const std::uint32_t dVa = sound.sections[1].virtualAddress - 0x2000;
  const std::uint64_t lookup = FileOffset(sound, 0x20c0 + dVa);
  std::vector<std::uint8_t> b = pe_tests::SmallDll();
  Put(b, lookup + 4, 0x80000008u, 4);
  Put(b, lookup, 0x20f1 + dVa, 4);  // the hint at an odd address: the name is "ree"
  const auto r = ReadBytes(b);
  ASSERT_EQ(Error(r), "");
  const auto& names = std::get<pe::Image>(r).imports[0].names;
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].name, "ree");
  EXPECT_EQ(names[1].name, "");
  EXPECT_EQ(names[1].ordinal, 8);
}

// The DLL flag is bit 13 of the file's characteristics, alone.
TEST(PeLimits, DllFlag) {
  for (const std::uint32_t flags : {0x2102u, 0x2000u, 0x0102u, 0x1fffu, 0xdfffu}) {
    std::vector<std::uint8_t> b = pe_tests::SmallDll();
    Put(b, SoundImage().checksumOffset - 64 - 2, flags, 2);
    const auto r = ReadBytes(b);
    EXPECT_EQ(std::holds_alternative<pe::Image>(r) && std::get<pe::Image>(r).IsDll(), (flags & 0x2000) != 0)
        << std::hex << flags << ": " << Error(r);
  }
}

// The PE checksum, written out as its definition says: the bytes as
// little-endian 16-bit words (a last odd byte alone), the 4-byte field
// counted as zero, added with the carries folded back into 16 bits, plus the
// file's length.
std::uint32_t DefinedChecksum(std::vector<std::uint8_t> b, std::size_t field) {
  for (std::size_t i = field; i < field + 4 && i < b.size(); ++i) b[i] = 0;
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < b.size(); i += 2) {
    sum += b[i] + (i + 1 < b.size() ? b[i + 1] * 256u : 0u);
    if (sum > 0xffff) sum = (sum & 0xffff) + 1;
  }
  return sum + static_cast<std::uint32_t>(b.size());
}

TEST(PeLimits, ChecksumIsTheDefinedSumWithItsWholeFieldLeftOut) {
  std::mt19937 rng(7);
  // Odd and even lengths, within one 4 KiB block and across several, the
  // field near the start and across a block's edge.
  const struct {
    std::size_t size, field;
  } cases[] = {{0xa00, 0xd8}, {0xa01, 0xd8}, {4096 * 3 + 1, 0xd8}, {4096 * 2, 4094}, {5000, 0x1d8}};
  for (const auto& c : cases) {
    std::vector<std::uint8_t> b(c.size);
    for (auto& x : b) x = static_cast<std::uint8_t>(rng());
    const std::uint32_t want = DefinedChecksum(b, c.field);
    // Whatever the field holds, its bytes are left out.
    for (const std::uint32_t held : {0u, 0xffffffffu, 0x12345678u}) {
      Put(b, c.field, held, 4);
      EXPECT_EQ(pe::Checksum(pe::MemorySource(b.data(), b.size()), c.field), want)
          << c.size << " bytes, field at " << c.field << " holding " << held;
    }
  }
  // The small DLL with a checksum written into its field reads that value
  // and sums the same as with the field clear.
  std::vector<std::uint8_t> dll = pe_tests::SmallDll();
  const std::uint64_t field = SoundImage().checksumOffset;
  const std::uint32_t want = DefinedChecksum(dll, static_cast<std::size_t>(field));
  Put(dll, field, want, 4);
  const pe::Image image = std::get<pe::Image>(ReadBytes(dll));
  EXPECT_EQ(image.checksum, want);
  EXPECT_EQ(pe::Checksum(pe::MemorySource(dll.data(), dll.size()), image.checksumOffset), want);
}

// The read-only step writes the checksum whole, all four bytes: on a file of
// over 64 KiB (data after its last section) the sum needs three.
TEST(PeLimits, ClearingTheWriteFlagWritesTheWholeChecksum) {
  const pe::Image& sound = SoundImage();
  std::vector<std::uint8_t> b = pe_tests::SmallDll();
  Put(b, sound.Find(".rsrc")->headerOffset + 36, 0xc0000040u, 4);
  b.resize(b.size() + 0x20000, 0x5a);
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "pe_limits_whole_checksum.dll";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  ASSERT_EQ(pe::ClearSectionWrite(path.string(), ".rsrc"), "");
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  std::filesystem::remove(path);
  ASSERT_EQ(after.size(), b.size());
  const auto field = static_cast<std::size_t>(sound.checksumOffset);
  const std::uint32_t want = DefinedChecksum(after, field);
  ASSERT_GT(want, 0xffffu);
  std::uint32_t held = 0;
  for (std::size_t i = 4; i-- > 0;) held = held << 8 | after[field + i];
  EXPECT_EQ(held, want);
}

}  // namespace

