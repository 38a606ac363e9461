// Loading a plug-in library and finding its entry point: LoadLibrary on
// Windows, dlopen elsewhere. Unloads when destroyed.
#pragma once

#include <string>
#include <variant>

#include "frame/host_abi.h"

namespace emu {

class Library {
 public:
  // The loaded library, or an error text that names the library.
  static std::variant<Library, std::string> Open(const std::string& path);

  Library(Library&& other) noexcept;
  Library& operator=(Library&& other) noexcept;
  ~Library();

  host::PluginMainFn entry() const { return entry_; }

 private:
  Library(void* handle, host::PluginMainFn entryPoint) : handle_(handle), entry_(entryPoint) {}
  void* handle_ = nullptr;
  host::PluginMainFn entry_ = nullptr;
};

}  // namespace emu
