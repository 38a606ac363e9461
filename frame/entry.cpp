// The library's one export.
#include "frame/callbacks.h"
#include "frame/entry.h"
#include "frame/host_abi.h"

HOST_EXPORT void HOST_CDECL REALPluginMain(host::Resolver resolver) {
  frame::SetResolver(resolver);
  if (resolver == nullptr) return;
  // Asked afresh, not cached: the entry runs once.
  const auto registerVersion =
      reinterpret_cast<host::RegisterPluginVersionFn>(resolver("RegisterPluginVersion"));
  if (registerVersion == nullptr) return;
  registerVersion(host::kPluginVersion);
  // A host that cannot take methods gets no registration at all.
  if (!frame::CanRegisterMethods()) return;
  frame::RegisterPlugin();
}
