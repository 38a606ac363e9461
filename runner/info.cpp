#include "runner/info.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <utility>

#include "emulator/library.h"
#include "runner/failure.h"
#include "runner/sha256.h"

namespace runner {
namespace {

// The raw value comes first, so bits without a name in the table still show: 0x0140 gives "0x0140
// DYNAMIC_BASE NX_COMPAT".
std::string Flags(std::uint16_t characteristics) {
  constexpr std::pair<std::uint32_t, const char*> kFlags[] = {
      {0x20, "HIGH_ENTROPY_VA"}, {0x40, "DYNAMIC_BASE"}, {0x80, "FORCE_INTEGRITY"}, {0x100, "NX_COMPAT"},
      {0x200, "NO_ISOLATION"},   {0x400, "NO_SEH"},      {0x800, "NO_BIND"},        {0x4000, "GUARD_CF"}};
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%04x", static_cast<unsigned>(characteristics));
  std::string text = hex;
  for (const auto& [bit, name] : kFlags)
    if ((characteristics & bit) != 0) text += std::string(" ") + name;
  return text;
}

std::string Format(const pe::Image& image) {
  const std::string kind = image.wide ? "PE32+" : "PE32";
  if (image.machine == pe::kMachineI386) return "i386, " + kind;
  return pe::MachineName(image.machine) + ", " + kind;
}

// The four numbers print even when all are zero; only `present` decides between them and "none".
// An empty description leaves no trailing comma.
std::string VersionText(const pe::Version& v) {
  if (!v.present) return "none (no version resource)";
  std::string text = std::to_string(v.file[0]) + "." + std::to_string(v.file[1]) + "." + std::to_string(v.file[2]) +
                     "." + std::to_string(v.file[3]);
  if (!v.description.empty()) text += ", " + v.description;
  return text;
}

std::string Windows(const pe::Image& image) {
  return std::to_string(image.osVersion[0]) + "." + std::to_string(image.osVersion[1]) + " (subsystem " +
         std::to_string(image.subsystemVersion[0]) + "." + std::to_string(image.subsystemVersion[1]) + ")";
}

}  // namespace

int PrintDllInfo(const std::string& path, std::ostream& out) {
  const emu::Examined e = emu::Examine(path);
  std::string error = e.error;
  if (error.empty() && !e.image) error = "not a PE file: it is " + e.kind;
  if (!error.empty()) Fail("[" + path + "]: " + error);
  const pe::Image& image = *e.image;
  std::string exports;
  for (const std::string& name : image.exports) exports += (exports.empty() ? "" : " ") + name;
  out << path << "\n"
      << "  version  " << VersionText(image.version) << "\n"
      << "  size     " << image.fileSize << " bytes\n"
      << "  sha256   " << Sha256(*e.file) << "\n"
      << "  format   " << Format(image) << ", minimum Windows " << Windows(image) << "\n"
      << "  flags    " << Flags(image.dllCharacteristics) << "\n"
      << "  exports  " << (exports.empty() ? "(none)" : exports) << "\n";
  for (std::size_t i = 0; i < image.imports.size(); ++i) {
    out << (i == 0 ? "  imports  " : "           ") << image.imports[i].name << ":";
    for (const pe::ImportedName& name : image.imports[i].names)
      if (name.name.empty()) out << " #" << name.ordinal;
      else out << " " << name.name;
    out << "\n";
  }
  if (image.imports.empty()) out << "  imports  (none)\n";
  return 0;
}

}  // namespace runner
