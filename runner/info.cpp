#include "runner/info.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
// After windows.h, which they need.
#include <bcrypt.h>
#include <winver.h>
#endif

namespace emu {
#ifdef _WIN32
namespace {

// The file's bytes, read with bounds checks; every offset in a PE file is
// data, so none is trusted.
class Image {
 public:
  explicit Image(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}
  const std::vector<unsigned char>& bytes() const { return bytes_; }

  std::optional<std::uint32_t> U(std::size_t at, int size) const {
    if (at > bytes_.size() || bytes_.size() - at < static_cast<std::size_t>(size)) return std::nullopt;
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = v << 8 | bytes_[at + static_cast<std::size_t>(i)];
    return v;
  }
  std::optional<std::string> Text(std::size_t at) const {
    std::string s;
    for (; at < bytes_.size() && s.size() < 4096; ++at) {
      if (bytes_[at] == 0) return s;
      s += static_cast<char>(bytes_[at]);
    }
    return std::nullopt;
  }

  struct Section {
    std::uint32_t rva, size, offset, rawSize;
  };
  std::vector<Section> sections;

  // The file offset of an address relative to the image base.
  std::optional<std::size_t> Offset(std::uint32_t rva) const {
    for (const Section& s : sections)
      if (rva >= s.rva && rva - s.rva < s.rawSize)
        return std::size_t{s.offset} + (rva - s.rva);
    return std::nullopt;
  }
  std::optional<std::uint32_t> At(std::uint32_t rva, int size) const {
    const auto offset = Offset(rva);
    return offset ? U(*offset, size) : std::nullopt;
  }
  std::optional<std::string> TextAt(std::uint32_t rva) const {
    const auto offset = Offset(rva);
    return offset ? Text(*offset) : std::nullopt;
  }

 private:
  std::vector<unsigned char> bytes_;
};

struct Facts {
  std::string machine, flags, windows, exports;
  std::vector<std::string> imports;  // "DLL: name name ..."
};

std::optional<std::string> ReadFacts(Image& image, Facts& facts) {
  const auto pe = image.U(0x3c, 4);
  if (!pe || image.U(*pe, 4) != 0x4550u) return "not a PE file";
  const std::size_t coff = *pe + 4, optional = coff + 20;
  const auto machine = image.U(coff, 2), count = image.U(coff + 2, 2), optionalSize = image.U(coff + 16, 2);
  const auto magic = image.U(optional, 2);
  if (!machine || !count || !optionalSize || magic != 0x10bu) return "not a 32-bit PE file";
  facts.machine = *machine == 0x14c ? "i386, PE32" : "machine 0x" + std::to_string(*machine) + ", PE32";
  const auto osMajor = image.U(optional + 40, 2), osMinor = image.U(optional + 42, 2);
  const auto subMajor = image.U(optional + 48, 2), subMinor = image.U(optional + 50, 2);
  const auto characteristics = image.U(optional + 70, 2), directories = image.U(optional + 92, 4);
  if (!osMajor || !osMinor || !subMajor || !subMinor || !characteristics || !directories) return "truncated PE header";
  facts.windows = std::to_string(*osMajor) + "." + std::to_string(*osMinor) + " (subsystem " +
                  std::to_string(*subMajor) + "." + std::to_string(*subMinor) + ")";
  constexpr std::pair<std::uint32_t, const char*> kFlags[] = {
      {0x20, "HIGH_ENTROPY_VA"}, {0x40, "DYNAMIC_BASE"}, {0x80, "FORCE_INTEGRITY"}, {0x100, "NX_COMPAT"},
      {0x200, "NO_ISOLATION"},   {0x400, "NO_SEH"},      {0x800, "NO_BIND"},        {0x4000, "GUARD_CF"}};
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%04x", static_cast<unsigned>(*characteristics));
  facts.flags = hex;
  for (const auto& [bit, name] : kFlags)
    if ((*characteristics & bit) != 0) facts.flags += std::string(" ") + name;

  const std::size_t table = optional + *optionalSize;
  for (std::uint32_t i = 0; i < *count; ++i) {
    const std::size_t h = table + 40 * std::size_t{i};
    const auto size = image.U(h + 8, 4), rva = image.U(h + 12, 4), raw = image.U(h + 16, 4), offset = image.U(h + 20, 4);
    if (!size || !rva || !raw || !offset) return "truncated section table";
    image.sections.push_back({*rva, *size, *offset, *raw});
  }
  const auto directory = [&](std::uint32_t index) -> std::optional<std::uint32_t> {
    if (index >= *directories) return std::nullopt;
    return image.U(optional + 96 + 8 * std::size_t{index}, 4);
  };

  if (const auto exports = directory(0); exports && *exports != 0) {
    const auto names = image.At(*exports + 24, 4), nameTable = image.At(*exports + 32, 4);
    if (!names || !nameTable) return "bad export table";
    for (std::uint32_t i = 0; i < *names && i < 4096; ++i) {
      const auto nameRva = image.At(*nameTable + 4 * i, 4);
      const auto name = nameRva ? image.TextAt(*nameRva) : std::nullopt;
      if (!name) return "bad export name";
      facts.exports += (facts.exports.empty() ? "" : " ") + *name;
    }
  }
  if (const auto imports = directory(1); imports && *imports != 0) {
    for (std::uint32_t d = *imports;; d += 20) {
      const auto lookup = image.At(d, 4), nameRva = image.At(d + 12, 4), thunks = image.At(d + 16, 4);
      if (!lookup || !nameRva || !thunks) return "bad import table";
      if (*nameRva == 0) break;
      const auto dll = image.TextAt(*nameRva);
      if (!dll) return "bad import name";
      std::string line = *dll + ":";
      for (std::uint32_t t = *lookup != 0 ? *lookup : *thunks;; t += 4) {
        const auto entry = image.At(t, 4);
        if (!entry) return "bad import thunk";
        if (*entry == 0) break;
        if ((*entry & 0x80000000u) != 0) {
          line += " #" + std::to_string(*entry & 0xffffu);
          continue;
        }
        const auto name = image.TextAt(*entry + 2);
        if (!name) return "bad import name";
        line += " " + *name;
      }
      facts.imports.push_back(line);
    }
  }
  return std::nullopt;
}

std::string Sha256(const std::vector<unsigned char>& bytes) {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
  unsigned char digest[32] = {};
  bool ok = BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0) == 0 &&
            BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0) == 0 &&
            BCryptHashData(hash, const_cast<unsigned char*>(bytes.data()), static_cast<ULONG>(bytes.size()), 0) == 0 &&
            BCryptFinishHash(hash, digest, sizeof digest, 0) == 0;
  if (hash != nullptr) BCryptDestroyHash(hash);
  if (algorithm != nullptr) BCryptCloseAlgorithmProvider(algorithm, 0);
  if (!ok) return "(unavailable)";
  std::string text;
  char pair[3];
  for (unsigned char b : digest) {
    std::snprintf(pair, sizeof pair, "%02x", b);
    text += pair;
  }
  return text;
}

// The version resource's numbers and description, or "none".
std::string Version(const std::string& path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
  if (size == 0) return "none (no version resource)";
  std::vector<char> block(size);
  if (!GetFileVersionInfoA(path.c_str(), 0, size, block.data())) return "none (unreadable version resource)";
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  std::string text;
  if (VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length) && fixed != nullptr)
    text = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." + std::to_string(LOWORD(fixed->dwFileVersionMS)) +
           "." + std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." + std::to_string(LOWORD(fixed->dwFileVersionLS));
  char* description = nullptr;
  if (VerQueryValueA(block.data(), "\\StringFileInfo\\040904B0\\FileDescription",
                     reinterpret_cast<void**>(&description), &length) && description != nullptr && length > 0)
    text += std::string(text.empty() ? "" : ", ") + description;
  return text.empty() ? "none" : text;
}

}  // namespace
#endif

int PrintDllInfo(const std::string& path, std::ostream& out) {
#ifdef _WIN32
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "plughost: cannot read file [" << path << "]\n";
    return 2;
  }
  Image image{std::vector<unsigned char>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
  Facts facts;
  if (const auto error = ReadFacts(image, facts)) {
    std::cerr << "plughost: [" << path << "]: " << *error << "\n";
    return 2;
  }
  out << path << "\n"
      << "  version  " << Version(path) << "\n"
      << "  size     " << image.bytes().size() << " bytes\n"
      << "  sha256   " << Sha256(image.bytes()) << "\n"
      << "  format   " << facts.machine << ", minimum Windows " << facts.windows << "\n"
      << "  flags    " << facts.flags << "\n"
      << "  exports  " << (facts.exports.empty() ? "(none)" : facts.exports) << "\n";
  for (std::size_t i = 0; i < facts.imports.size(); ++i)
    out << (i == 0 ? "  imports  " : "           ") << facts.imports[i] << "\n";
  if (facts.imports.empty()) out << "  imports  (none)\n";
  return 0;
#else
  (void)out;
  std::cerr << "plughost: info reads a Windows DLL; it needs the Windows build of plughost [" << path << "]\n";
  return 2;
#endif
}

}  // namespace emu
