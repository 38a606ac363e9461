#include "emulator/library.h"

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

}  // namespace

std::variant<Library, std::string> Library::Open(const std::string& path) {
#ifdef _WIN32
  HMODULE handle = LoadLibraryA(path.c_str());
  if (handle == nullptr) return "unable to open shared library [" + path + "]: " + LastError();
  void* entry = reinterpret_cast<void*>(GetProcAddress(handle, host::kPluginMainName));
#else
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    return "unable to open shared library [" + path + "]: " + (why ? why : "unknown error");
  }
  void* entry = dlsym(handle, host::kPluginMainName);
#endif
  if (entry == nullptr) {
    Close(handle);
    return "no entry point [" + std::string(host::kPluginMainName) + "] in shared library [" + path + "]";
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
