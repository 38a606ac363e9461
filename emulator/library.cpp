#include "emulator/library.h"

#include <cstdint>
#include <fstream>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace emu {
namespace {

#ifdef _WIN32
std::string LastError() {
  const DWORD code = GetLastError();
  char text[512] = {};
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                 sizeof text, nullptr);
  std::string s(text);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s.empty() ? "error " + std::to_string(code) : s;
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

// A bare file name means the file in the current folder, not one found on
// the loader's search path (beside the runner, in the system folders).
std::string InCurrentFolder(const std::string& path) {
  if (path.empty() || path.find('/') != std::string::npos) return path;
#ifdef _WIN32
  if (path.find('\\') != std::string::npos || path.find(':') != std::string::npos) return path;
  return ".\\" + path;
#else
  return "./" + path;
#endif
}

std::uint32_t Little(const unsigned char* p, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

}  // namespace

std::string DescribeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  unsigned char head[512] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  const std::size_t got = static_cast<std::size_t>(in.gcount());
  if (got == 0) return "an empty file";
  if (got >= 20 && head[0] == 0x7f && head[1] == 'E' && head[2] == 'L' && head[3] == 'F') {
    const char* bits = head[4] == 1 ? "32-bit" : head[4] == 2 ? "64-bit" : "unknown-width";
    const std::uint32_t type = Little(head + 16, 2);
    const char* what = type == 3 ? "shared object or program" : type == 2 ? "program" : "file";
    return std::string("a ") + bits + " Linux ELF " + what;
  }
  if (got >= 64 && head[0] == 'M' && head[1] == 'Z') {
    const std::uint32_t pe = Little(head + 0x3c, 4);
    // pe is the file's word: compared so that no sum of it can wrap.
    if (pe <= got - 24 && head[pe] == 'P' && head[pe + 1] == 'E' && head[pe + 2] == 0 && head[pe + 3] == 0) {
      const std::uint32_t machine = Little(head + pe + 4, 2);
      const bool dll = (Little(head + pe + 22, 2) & 0x2000) != 0;
      const char* bits = machine == 0x14c ? "32-bit" : machine == 0x8664 ? "64-bit" : "other-machine";
      return std::string("a ") + bits + " Windows " + (dll ? "DLL" : "program");
    }
    return "a DOS or Windows executable";
  }
  return "not a shared library or DLL";
}

namespace {

// What the file at path is, for the end of a message about a library that
// would not load; read only then, not on every load.
std::string WhatItIs(const std::string& path) {
  const std::string kind = DescribeFile(path);
#ifdef _WIN32
  const std::string loads = "32-bit Windows DLLs";
#else
  const std::string loads = "Linux shared objects";
#endif
  if (kind.empty()) return " (no such file, or it cannot be read)";
  return " (it is " + kind + "; this runner loads " + loads + ")";
}

}  // namespace

std::variant<Library, std::string> Library::Open(const std::string& given) {
  const std::string path = InCurrentFolder(given);
#ifdef _WIN32
  HMODULE handle = LoadLibraryA(path.c_str());
  if (handle == nullptr) {
    const std::string why = LastError();  // before the file is read again
    return "unable to open shared library [" + given + "]: " + why + WhatItIs(path);
  }
  void* entry = reinterpret_cast<void*>(GetProcAddress(handle, host::kPluginMainName));
#else
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = dlerror();
    const std::string why = error != nullptr ? error : "unknown error";  // before the file is read again
    return "unable to open shared library [" + given + "]: " + why + WhatItIs(path);
  }
  void* entry = dlsym(handle, host::kPluginMainName);
#endif
  if (entry == nullptr) {
    Close(handle);
    return "no entry point [" + std::string(host::kPluginMainName) + "] in shared library [" + given +
           "], so it is no plug-in" + WhatItIs(path);
  }
  return Library(handle, reinterpret_cast<host::PluginMainFn>(entry));
}

Library::Library(Library&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), entry_(std::exchange(other.entry_, nullptr)) {}

Library& Library::operator=(Library&& other) noexcept {
  if (this != &other) {
    Close(handle_);
    handle_ = std::exchange(other.handle_, nullptr);
    entry_ = std::exchange(other.entry_, nullptr);
  }
  return *this;
}

Library::~Library() { Close(handle_); }

}  // namespace emu
