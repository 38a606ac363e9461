/*
 * Passes a class extension to the host through its own cached callback, looked up on first use.
 */
#include "frame/callbacks.h"

namespace frame {
namespace {

constinit BoundCallback<host::PluginRegisterClassExtension> g_registerClassExtension;

}  // namespace

void RegisterClassExtension(const host::ClassExtensionDefinition& definition) noexcept {
  g_registerClassExtension.Call(&definition);
}

}  // namespace frame
