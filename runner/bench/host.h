// The bench's lean host: a resolver with the three callbacks the sequence
// plug-in asks for, host strings made without any record keeping, and the
// plug-in's String methods as the bench calls them.
//
// Not emu::Host: that one records every callback, which would show in the
// figures of small inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/host_abi.h"
#include "runner/failure.h"
#include "runner/plugin_profile.h"

namespace runner::bench {

// A bench error is the runner's Failure; a usage error ends with where to
// read the options.
using runner::Fail;
[[noreturn]] void FailUsage(const std::string& message);

// The hint a usage error of bench ends with: where its --help is.
std::string BenchHelpHint();

// Where the host's results go. kWarm: one reused, already touched block;
// kReused: warm, and the plug-in's own blocks served from a pool of reused
// blocks through its imports (a DLL only); kFresh: a new block each result.
enum class Mode : std::uint8_t { kWarm, kReused, kFresh };
inline constexpr const char* kModeNames[] = {"warm", "reused", "fresh"};
const char* ModeName(Mode mode);

// Hooks the loaded DLL's allocation imports for mode reused; false where
// that cannot be done (natively, or an import table it cannot read).
bool InstallReuse(const void* addressInLibrary);
// The host's mode, and the plug-in's blocks from the pool in kReused only.
void SetMode(Mode mode);
Mode CurrentMode();

// Room in the warm block for `length` bytes of text, the block touched;
// false when out of memory. Grown outside the timed calls.
bool GrowWarm(std::size_t length);
// Frees the warm block and stops serving the plug-in's blocks.
void ResetHost();

// The host's REALBuildString, as the plug-in calls it.
host::String HOST_CDECL BuildString(const void* bytes, std::int32_t length);
// Frees a result the host made (a no-op for the warm block and null).
void Release(host::String s);

// The resolver handed to the plug-in's entry.
void* HOST_CDECL Resolve(const char* name);
int VersionCalls();

// Where an input's text lies. kOdd: one byte into a block from malloc, as
// the host lays out its strings, so the text sits at an odd address;
// kPage: at the start of a 4 KiB page (the header byte just before it), so
// that a method's speed can be compared on aligned input.
enum class Placement : std::uint8_t { kOdd, kPage };
inline constexpr const char* kPlacementNames[] = {"odd", "page"};
inline constexpr std::size_t kPageSize = 4096;
// The placement of the inputs made from now on (kOdd until set).
void SetPlacement(Placement placement);

// An input string owned by the bench, laid out as the host lays out its own:
// one byte before the text, the text placed as SetPlacement says.
class Input {
 public:
  explicit Input(std::size_t size);
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  host::String handle() { return &record_; }
  char* bytes() { return storage_.data() + start_ + host::kTextOffset; }
  std::size_t size() const { return size_; }

 private:
  std::string storage_;
  std::size_t start_ = 0;  // where the record's buffer starts in storage_
  std::size_t size_ = 0;
  host::StringRecord record_{};
};

// How the bench calls a method: its parameters' shape.
enum class Shape : std::uint8_t { kString, kStringInteger, kIntegers };

struct Method {
  std::string name;
  const void* function = nullptr;
  Shape shape = Shape::kString;
  const MethodProfile* profile = nullptr;  // what it reads and gives

  bool ReadsCodes() const { return profile->reads == Holds::kCodes; }
};

// Every registered method that returns a String, in registration order,
// with its row in the sequence plug-in's method table; one that has no row
// or a shape the bench cannot call is named on stderr and left out.
std::vector<Method> StringMethods();

// One call: the String input (a fixed offset of 0 where the method takes
// one), or the integers 1, 2, 4 for a method of Integers only.
host::String Invoke(const Method& m, host::String in);

}  // namespace runner::bench
