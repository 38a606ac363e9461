// The callback resolver and the host callbacks, each looked up by name on
// first use and cached. A name the resolver does not know is cached as null
// and asked for again at the next use.
#pragma once

#include <atomic>
#include <span>

#include "frame/host_abi.h"

namespace frame {

// Stores the resolver; the entry point calls this first.
void SetResolver(host::Resolver resolver) noexcept;

// Asks the resolver for a name; null when there is no resolver or no such name.
void* Resolve(const char* name) noexcept;

// One cached host callback, named and typed by its definition in
// host_abi.h. Every bound callback has this one shape: if the cache is null,
// ask the resolver and store its answer, null included. The cache word is
// atomic (relaxed) so that two threads filling it at once are well defined;
// they store the same answer. Constant-initialised: nothing runs at load.
template <class Callback>
class BoundCallback {
 public:
  using Fn = typename Callback::Fn;

  // The callback's address, or null if the host has none.
  Fn Get() noexcept {
    void* address = cache_.load(std::memory_order_relaxed);
    if (address == nullptr) {
      address = Resolve(Callback::kName);
      cache_.store(address, std::memory_order_relaxed);
    }
    return reinterpret_cast<Fn>(address);
  }

  // Calls the callback, or gives what a missing one gives: nothing, or the
  // result type's zero (a null host string, a null device context).
  template <class... Args>
  auto Call(Args... args) noexcept {
    const Fn fn = Get();
    using Result = decltype(fn(args...));
    if (fn == nullptr) return Result();
    return fn(args...);
  }

 private:
  std::atomic<void*> cache_{nullptr};
};

}  // namespace frame

// One row of a method table: the function, no setter, and the declaration in
// the host's syntax. A macro rather than a function, so that a table of rows
// is constant data the linker lays out, with no initialiser run at load.
#define FRAME_METHOD(function, declaration) \
  ::host::MethodDefinition { reinterpret_cast<const void*>(&(function)), nullptr, declaration }

namespace frame {

// Hands each method definition to the host, in order, one call each;
// nothing when the host has no PluginRegisterMethod.
void RegisterMethods(std::span<const host::MethodDefinition> definitions) noexcept;

// True when the host offers PluginRegisterMethod (the lookup is cached).
bool CanRegisterMethods() noexcept;

// Hands a class extension to the host; skipped when the host has no
// PluginRegisterClassExtension.
void RegisterClassExtension(const host::ClassExtensionDefinition& definition) noexcept;

}  // namespace frame
