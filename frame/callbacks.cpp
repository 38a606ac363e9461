/*
 * Holds the process-wide resolver and the cached method registration callback; lookups made before
 * SetResolver give null.
 */
#include "frame/callbacks.h"

namespace frame {
namespace {

constinit std::atomic<host::Resolver> g_resolver{nullptr};

constinit BoundCallback<host::PluginRegisterMethod> g_registerMethod;

}  // namespace

void SetResolver(host::Resolver resolver) noexcept {
  g_resolver.store(resolver, std::memory_order_relaxed);
}

void* Resolve(const char* name) noexcept {
  // Read once into a local, so the null test and the call use the same pointer.
  const host::Resolver resolver = g_resolver.load(std::memory_order_relaxed);
  return resolver != nullptr ? resolver(name) : nullptr;
}

bool CanRegisterMethods() noexcept { return g_registerMethod.Get() != nullptr; }

void RegisterMethods(std::span<const host::MethodDefinition> definitions) noexcept {
  for (const host::MethodDefinition& definition : definitions) g_registerMethod.Call(&definition);
}

}  // namespace frame
