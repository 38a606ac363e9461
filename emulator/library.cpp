/*
 * Turns a path into a loaded library with its entry point, or into an error text. Library::Open
 * first runs Examine, which makes the path full, asks what the file system has there, opens the
 * file and lets the PE reader judge it. Open then works from the error, file, image and kind that
 * Examine left behind, and calls the loader only when none of them rules the file out. The Library
 * it returns owns the loader's handle; a moved-from Library holds null, so the handle is closed
 * once.
 */
#include "emulator/library.h"

#include <cstdint>
#include <utility>

#ifdef _WIN32
#include <windows.h>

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
  char full[MAX_PATH * 4] = {};
  const DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  // The call returns 0 on failure and the size it needs when the buffer is too small; in both
  // cases the path stays as given.
  return n > 0 && n < sizeof full ? std::string(full, n) : path;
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
  FreeLibrary(static_cast<HMODULE>(handle));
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

Examined Examine(const std::string& path) {
  Examined e;
  e.fullPath = FullPath(path);
  if (path.empty() || pe::TypeOf(e.fullPath) == pe::FileType::kMissing) {
    // Open compares against this exact text, so the two must change together.
    e.error = "no such file";
    return e;
  }
  auto opened = pe::FileSource::Open(e.fullPath);
  if (auto* error = std::get_if<std::string>(&opened)) {
    const pe::FileType type = pe::TypeOf(e.fullPath);
    // The file stays null on this path, which makes Open report the kind instead of the error.
    e.kind = type == pe::FileType::kRegular ? "a file that cannot be read" : pe::Describe(type);
    e.error = *error;
    return e;
  }
  e.file = std::move(std::get<std::unique_ptr<pe::FileSource>>(opened));
  unsigned char mz[2] = {};
  if (!e.file->Read(0, mz, 2) || mz[0] != 'M' || mz[1] != 'Z') {
    // The error stays empty: not being a PE file is no fault in itself, and outside Windows such a
    // file goes on to dlopen.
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
  HMODULE handle = LoadLibraryA(e.fullPath.c_str());
  if (handle == nullptr) return "unable to open shared library [" + given + "]: " + LastError(given);
  void* entry = reinterpret_cast<void*>(GetProcAddress(handle, host::kPluginMainName));
#else
  if (e.image) return Unloadable(given, e.kind);
  // RTLD_NOW makes an unresolved function fail here rather than at its first call; RTLD_LOCAL
  // keeps the plug-in's symbols from serving libraries loaded later.
  void* handle = dlopen(e.fullPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // dlerror clears its message when read, so it is called once and the result kept.
    const char* error = dlerror();
    return "unable to open shared library [" + given + "]: " + (error != nullptr ? error : "unknown error") +
           " (it is " + e.kind + "; this runner loads " + kLoads + ")";
  }
  void* entry = dlsym(handle, host::kPluginMainName);
#endif
  if (entry == nullptr) {
    // No Library owns the handle yet, so it has to be closed by hand.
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
