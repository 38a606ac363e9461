// The plug-in's one export, and the registration routine it calls, which
// each plug-in defines once.
#pragma once

#include "frame/host_abi.h"

// Stores the resolver, declares the plug-in version and registers every
// definition of this plug-in. The host calls it once, right after loading.
HOST_EXPORT void HOST_ENTRY REALPluginMain(host::Resolver resolver);

namespace frame {

// Hands the host every definition of this plug-in. Called once, after the
// plug-in version has been declared and only when the host can take methods.
void RegisterPlugin() noexcept;

}  // namespace frame
