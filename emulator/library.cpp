#include "emulator/library.h"

#include <cstdint>
#include <utility>

#ifdef _WIN32
#include <windows.h>

#include "emulator/misaligned_call.h"
#include "emulator/system_text.h"
#else
#include <dlfcn.h>
#include <unistd.h>

#include <vector>
#endif

namespace emu {
namespace {

#ifdef _WIN32
constexpr const char* kLoads = "32-bit Windows DLLs";

// The system's text for the last error, its inserts ("%1") filled with the
// file's name rather than left as they are.
std::string LastError(const std::string& file) {
  std::string s = SystemText(GetLastError());
  // The search resumes behind the inserted name. A file name that itself contains "%1" would
  // otherwise be found and replaced again without end.
  for (std::size_t at = s.find("%1"); at != std::string::npos; at = s.find("%1", at + file.size()))
    s.replace(at, 2, file);
  return s;
}

std::string FullPath(const std::string& path) {
  std::wstring full(32768, L'\0');
  const DWORD n = GetFullPathNameW(pe::WidePath(path).c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  return n > 0 && n < full.size() ? pe::Utf8Path(full.substr(0, n)) : path;
}

// Whether a loaded module is the file at `path`, read as `image`: the
// system loads its own DLL for a file named like one of them, wherever the
// file is (under Wine even under the file's own name), so the module's
// name and its headers in memory must be the file's.
bool IsThatFile(HMODULE module, const std::string& path, const pe::Image& image) {
  std::wstring name(32768, L'\0');
  const DWORD n = GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
  if (n > 0 && n < name.size()) {
    name.resize(n);
    const std::wstring wanted = pe::WidePath(path);
    if (CompareStringOrdinal(name.c_str(), static_cast<int>(name.size()), wanted.c_str(),
                             static_cast<int>(wanted.size()), TRUE) != CSTR_EQUAL)
      return false;
  }
  const auto* base = reinterpret_cast<const unsigned char*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
  return nt->OptionalHeader.AddressOfEntryPoint == image.entryPoint &&
         nt->OptionalHeader.SizeOfImage == image.sizeOfImage && nt->OptionalHeader.CheckSum == image.checksum;
}
#else
constexpr const char* kLoads = "Linux shared objects";

std::string FullPath(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  std::vector<char> cwd(4096);
  // The "./" keeps a slash in the name, because dlopen searches its library folders for a name
  // without one.
  if (getcwd(cwd.data(), cwd.size()) == nullptr) return "./" + path;
  return std::string(cwd.data()) + "/" + path;
}
#endif

void Close(void* handle) {
  if (handle == nullptr) return;
#ifdef _WIN32
  emu::FreePluginLibrary(handle);
#else
  dlclose(handle);
#endif
}

std::uint32_t Little(const unsigned char* p, int bytes) {
  std::uint32_t value = 0;
  // Goes from the last byte down to the first: the bytes 02 01 give 1, then 1 * 256 + 2 = 258.
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

// What a file that is no PE file is, from its first bytes.
std::string DescribeOther(const pe::Source& file) {
  unsigned char head[20] = {};
  const std::size_t got = file.Size() < sizeof head ? static_cast<std::size_t>(file.Size()) : sizeof head;
  if (got == 0) return "an empty file";
  if (!file.Read(0, head, got)) return "a file that cannot be read";
  // All 20 bytes must be there, since the type is read from bytes 16 and 17. Type 3 is used by
  // shared objects and by position-independent programs, hence the double wording.
  if (got == 20 && head[0] == 0x7f && head[1] == 'E' && head[2] == 'L' && head[3] == 'F') {
    const char* bits = head[4] == 1 ? "a 32-bit" : head[4] == 2 ? "a 64-bit" : "an";
    const std::uint32_t type = Little(head + 16, 2);
    const char* what = type == 3 ? "shared object or program" : type == 2 ? "program" : "file";
    return std::string(bits) + " Linux ELF " + what;
  }
  return "not a shared library or DLL";
}

std::string Unloadable(const std::string& given, const std::string& kind) {
  return "unable to open shared library [" + given + "] (it is " + kind + "; this runner loads " + kLoads + ")";
}

}  // namespace

std::string DescribeImage(const pe::Image& image) {
  const char* what = image.IsDll() ? "DLL" : "program";
  if (image.machine == pe::kMachineI386) return std::string("a 32-bit Windows ") + what;
  if (image.machine == pe::kMachineAmd64) return std::string("a 64-bit Windows ") + what;
  return std::string("a Windows ") + what + " for " + pe::MachineName(image.machine);
}

std::string ReservedDeviceName(const std::string& path) {
#ifdef _WIN32
  std::string name = path.substr(path.find_last_of("\\/") + 1);
  name = name.substr(0, name.find_first_of(".:"));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  if (name == "CON" || name == "PRN" || name == "AUX" || name == "CONIN$" || name == "CONOUT$") return name;
  if (name.size() == 4 && (name.rfind("COM", 0) == 0 || name.rfind("LPT", 0) == 0) && name[3] >= '1' && name[3] <= '9')
    return name;
#else
  (void)path;
#endif
  return "";
}

std::string DeviceKind(const std::string& device) {
  return "the device " + device + ", a name Windows keeps for a device, not a file";
}

Examined Examine(const std::string& path) {
  Examined e;
  if (const std::string device = ReservedDeviceName(path); !device.empty()) {
    e.fullPath = path;
    e.kind = DeviceKind(device);
    e.error = "it is " + e.kind;
    return e;
  }
  e.fullPath = FullPath(path);
  if (path.empty() || pe::TypeOf(e.fullPath) == pe::FileType::kMissing) {
    e.error = "no such file";
    return e;
  }
  auto opened = pe::FileSource::Open(e.fullPath);
  if (auto* error = std::get_if<std::string>(&opened)) {
    const pe::FileType type = pe::TypeOf(e.fullPath);
    e.kind = type == pe::FileType::kRegular ? "a file that cannot be read" : pe::Describe(type);
    e.error = *error;
    return e;
  }
  e.file = std::move(std::get<std::unique_ptr<pe::FileSource>>(opened));
  unsigned char mz[2] = {};
  if (!e.file->Read(0, mz, 2) || mz[0] != 'M' || mz[1] != 'Z') {
    e.kind = DescribeOther(*e.file);
    return e;
  }
  auto image = pe::Read(*e.file);
  if (auto* error = std::get_if<std::string>(&image)) {
    e.error = *error;
    e.kind = "a damaged PE file";
    return e;
  }
  e.image = std::move(std::get<pe::Image>(image));
  e.kind = DescribeImage(*e.image);
  return e;
}

std::variant<Library, std::string> Library::Open(const std::string& given) {
  Examined e = Examine(given);
  if (e.error == "no such file")
    return "unable to open shared library [" + given + "] (no such file, or it cannot be read)";
  if (!e.file) return Unloadable(given, e.kind);
  if (!e.error.empty()) return "[" + given + "]: " + e.error;  // the PE reader's words, as info says them
  e.file.reset();
#ifdef _WIN32
  if (!e.image || e.image->machine != pe::kMachineI386 || !e.image->IsDll()) return Unloadable(given, e.kind);
  HMODULE handle = LoadLibraryW(pe::WidePath(e.fullPath).c_str());
  if (handle == nullptr) return "unable to open shared library [" + given + "]: " + LastError(given);
  if (!IsThatFile(handle, e.fullPath, *e.image)) {
    FreeLibrary(handle);
    const std::size_t slash = e.fullPath.find_last_of("\\/");
    return "unable to open shared library [" + given + "]: its file name is that of a system DLL (" +
           e.fullPath.substr(slash + 1) + "), which the system loads in its place; rename the file";
  }
  void* entry = reinterpret_cast<void*>(GetProcAddress(handle, host::kPluginMainName));
#else
  if (e.image) return Unloadable(given, e.kind);
  void* handle = dlopen(e.fullPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = dlerror();
    return "unable to open shared library [" + given + "]: " + (error != nullptr ? error : "unknown error") +
           " (it is " + e.kind + "; this runner loads " + kLoads + ")";
  }
  void* entry = dlsym(handle, host::kPluginMainName);
#endif
  if (entry == nullptr) {
    Close(handle);
    return "no entry point [" + std::string(host::kPluginMainName) + "] in shared library [" + given +
           "], so it is no plug-in (it is " + e.kind + ")";
  }
  return Library(handle, reinterpret_cast<host::PluginMainFn>(entry));
}

Library::Library(Library&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), entry_(std::exchange(other.entry_, nullptr)) {}

Library& Library::operator=(Library&& other) noexcept {
  // Without this test a self-move would unload the library and then keep its dead handle.
  if (this != &other) {
    Close(handle_);
    handle_ = std::exchange(other.handle_, nullptr);
    entry_ = std::exchange(other.entry_, nullptr);
  }
  return *this;
}

// The pointer from entry() is dead after this, so the Library must outlive every call into the
// plug-in.
Library::~Library() { Close(handle_); }

}  // namespace emu
