#include "frame/callbacks.h"

namespace frame {
namespace {

BoundCallback<host::PluginRegisterClassExtensionFn> g_registerClassExtension{
    "PluginRegisterClassExtension"};

}  // namespace

void RegisterClassExtension(const host::ClassExtensionDefinition& definition) noexcept {
  if (const auto fn = g_registerClassExtension.Get()) fn(&definition);
}

}  // namespace frame
