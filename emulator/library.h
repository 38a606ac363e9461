// Loading a plug-in library and finding its entry point: LoadLibrary on
// Windows, dlopen elsewhere. Unloads when destroyed.
//
// A path means exactly that file, from the current folder: it is made a
// full path before any loader sees it, so no search order (the runner's
// own folder first, under Windows) can put another file in its place. The
// file is judged first by what the file system says it is and, when it is
// a PE file, by the PE reader's checks, so a damaged DLL is refused with
// what is wrong with it rather than handed to the loader.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "frame/host_abi.h"
#include "pe/image.h"
#include "pe/source.h"

namespace emu {

// A library path as examined before loading.
struct Examined {
  std::string fullPath;                  // the file the path names, from the current folder
  std::unique_ptr<pe::FileSource> file;  // open, when it is a regular file
  std::optional<pe::Image> image;        // when it is a sound PE file
  // Why it is no library, or no library that passed the PE checks: "no
  // such file", "it is a directory, not a library", "truncated DLL: its
  // section table runs past the end of the file (1000 bytes)"; empty when
  // there is nothing against it (also for a file that is not PE at all).
  std::string error;
  // What a file that is not a PE file is: "an empty file", "a 64-bit Linux
  // ELF shared object or program", "not a shared library or DLL".
  std::string kind;
};
Examined Examine(const std::string& path);

// Under Windows, the device a path names when its file name is one that
// Windows keeps for a device, whatever the folder or extension ("COM1",
// "aux.txt"; NUL, which reads as empty, is not one of them); "" for any
// other path, and natively.
std::string ReservedDeviceName(const std::string& path);

// What such a device is, in words: "the device COM1, a name Windows keeps
// for a device, not a file".
std::string DeviceKind(const std::string& device);

// "a 32-bit Windows DLL", "a 64-bit Windows program", "a Windows DLL for
// ARM64": what a sound PE file is.
std::string DescribeImage(const pe::Image& image);

class Library {
 public:
  // The loaded library, or an error text that names the library as given
  // and says what is wrong with the file or what the loader said.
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
