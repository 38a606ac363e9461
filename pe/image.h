// A PE file (a Windows DLL or program) read and checked: its headers and
// sections, exports, imports, base relocations and version resource.
//
// Every offset, count and size in the file is data: each is checked against
// the file's size and the image's own bounds before it is used, and the
// work and the text kept are bounded by the file's size, never by a product
// of two counts the file declares (tables that share their entries, names
// read again and again, are refused). An image that passes is one a loader
// can map without reading or writing outside it.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "pe/source.h"

namespace pe {

// Section flags, and the file and DLL characteristics that callers test.
inline constexpr std::uint32_t kSectionCode = 0x00000020;
inline constexpr std::uint32_t kSectionExecute = 0x20000000;
inline constexpr std::uint32_t kSectionRead = 0x40000000;
inline constexpr std::uint32_t kSectionWrite = 0x80000000;
inline constexpr std::uint16_t kFileDll = 0x2000;
inline constexpr std::uint16_t kMachineI386 = 0x14c;
inline constexpr std::uint16_t kMachineAmd64 = 0x8664;

struct Section {
  std::string name;  // up to 8 characters
  std::uint32_t virtualAddress = 0, virtualSize = 0, rawOffset = 0, rawSize = 0, characteristics = 0;
  std::uint64_t headerOffset = 0;  // where its 40-byte header is in the file
  bool Writable() const { return (characteristics & kSectionWrite) != 0; }
};

struct Directory {
  std::uint32_t rva = 0, size = 0;
};
enum DirectoryIndex : unsigned {
  kExportDirectory = 0, kImportDirectory = 1, kResourceDirectory = 2, kSecurityDirectory = 4,
  kRelocationDirectory = 5,
};

struct ImportedName {
  std::string name;            // empty for an import by ordinal
  std::uint16_t ordinal = 0;   // for an import by ordinal
  std::uint32_t slotRva = 0;   // its word in the import address table
};
struct ImportedLibrary {
  std::string name;
  std::vector<ImportedName> names;
};

struct Version {
  bool present = false;
  std::uint16_t file[4] = {};  // major, minor, build, revision
  std::string description;     // the first string table's FileDescription
};

struct Image {
  std::uint64_t fileSize = 0;
  std::uint16_t machine = 0, fileCharacteristics = 0, dllCharacteristics = 0, subsystem = 0;
  bool wide = false;  // PE32+ (64-bit) rather than PE32
  std::uint64_t imageBase = 0;
  std::uint32_t entryPoint = 0, sizeOfImage = 0, sizeOfHeaders = 0, checksum = 0;
  std::uint64_t checksumOffset = 0;  // where the checksum field is in the file
  std::uint16_t osVersion[2] = {}, subsystemVersion[2] = {};
  std::vector<Directory> directories;  // at most 16
  std::vector<Section> sections;       // in address order, not overlapping

  std::vector<std::string> exports;  // the exported names, in the table's order
  std::vector<ImportedLibrary> imports;
  std::uint32_t relocationBlocks = 0, relocations = 0;
  Version version;

  bool IsDll() const { return (fileCharacteristics & kFileDll) != 0; }
  const Section* SectionAt(std::uint32_t rva) const;
  const Section* Find(const std::string& name) const;
};

// How the image's addresses map to the source's offsets: as in the file
// (through the section table), or as the loader mapped it (an address is
// the offset from the image's base).
enum class Layout { kFile, kMapped };

// The image read and checked, or what is wrong with it in a few words:
// "not a PE file", "truncated DLL: ...", "damaged DLL: ...".
std::variant<Image, std::string> Read(const Source& source, Layout layout = Layout::kFile);

// The machine in words that fit after "for": "x86 (32-bit)", "x86-64
// (64-bit)", "ARM64", "machine 0x1234".
std::string MachineName(std::uint16_t machine);

// The PE checksum of the whole source: its 16-bit words summed with
// end-around carry, the 4-byte checksum field at `checksumOffset` counted as
// 0, plus the source's size. Reads the source once, a block at a time.
std::uint32_t Checksum(const Source& source, std::uint64_t checksumOffset);

}  // namespace pe
