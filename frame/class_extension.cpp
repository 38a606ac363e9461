#include "frame/callbacks.h"

namespace frame {
namespace {

constinit BoundCallback<host::PluginRegisterClassExtension> g_registerClassExtension;

}  // namespace

void RegisterClassExtension(const host::ClassExtensionDefinition& definition) noexcept {
  if (const auto fn = g_registerClassExtension.Get()) fn(&definition);
}

}  // namespace frame
