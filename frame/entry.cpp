// The library's one export.
#include "frame/entry.h"

#include "frame/callbacks.h"

HOST_EXPORT void HOST_ENTRY REALPluginMain(host::Resolver resolver) {
  frame::SetResolver(resolver);
  if (resolver == nullptr) return;
  // Asked afresh, not cached: the entry runs once.
  const auto registerVersion =
      reinterpret_cast<host::RegisterPluginVersion::Fn>(resolver(host::RegisterPluginVersion::kName));
  if (registerVersion == nullptr) return;
  registerVersion(host::kPluginVersion);
  // A host that cannot take methods gets no registration at all.
  if (!frame::CanRegisterMethods()) return;
  frame::RegisterPlugin();
}
