// The callback resolver and the host callbacks, each looked up by name on
// first use and cached. A name the resolver does not know is cached as null
// and asked for again at the next use.
#pragma once

#include <atomic>

#include "frame/host_abi.h"

namespace frame {

// Stores the resolver; the entry point calls this first.
void SetResolver(host::Resolver resolver) noexcept;

// Asks the resolver for a name; null when there is no resolver or no such name.
void* Resolve(const char* name) noexcept;

// One cached host callback. Every bound callback has this one shape: if the
// cache is null, ask the resolver and store its answer, null included.
// The cache word is atomic (relaxed) so that two threads filling it at
// once are well defined; they store the same answer.
template <class Fn>
class BoundCallback {
 public:
  explicit constexpr BoundCallback(const char* name) noexcept : name_(name) {}

  // The callback's address, or null if the host has none.
  Fn Get() noexcept {
    void* address = cache_.load(std::memory_order_relaxed);
    if (address == nullptr) {
      address = Resolve(name_);
      cache_.store(address, std::memory_order_relaxed);
    }
    return reinterpret_cast<Fn>(address);
  }

 private:
  const char* name_;
  std::atomic<void*> cache_{nullptr};
};

// A method definition for a table of them: the function, no setter, and the
// declaration in the host's syntax.
template <class Fn>
host::MethodDefinition Method(Fn function, const char* declaration) noexcept {
  return host::MethodDefinition{reinterpret_cast<const void*>(function), nullptr, declaration};
}

// Hands one method definition to the host. False when the host has no
// PluginRegisterMethod.
bool RegisterMethod(const host::MethodDefinition& definition) noexcept;

// True when the host offers PluginRegisterMethod (the lookup is cached).
bool CanRegisterMethods() noexcept;

// Hands a class extension to the host; skipped when the host has no
// PluginRegisterClassExtension.
void RegisterClassExtension(const host::ClassExtensionDefinition& definition) noexcept;

}  // namespace frame
