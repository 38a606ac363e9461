// Loading a plug-in library and finding its entry point: LoadLibrary on
// Windows, dlopen elsewhere. Unloads when destroyed.
#pragma once

#include <string>
#include <variant>

#include "frame/host_abi.h"

namespace emu {

// What a file is, in a few words, for a message about a library that would
// not load: "a 32-bit Windows DLL", "a 64-bit Linux ELF program" and the
// like; empty when the file cannot be read.
std::string DescribeFile(const std::string& path);

class Library {
 public:
  // The loaded library, or an error text that names the library and says
  // what the file is. A bare file name means the file in the current folder.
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
