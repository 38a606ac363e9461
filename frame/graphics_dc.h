// The device context behind a host Graphics object.
#pragma once

#include "frame/host_abi.h"

namespace frame {

// Asks the host for the Windows device context of a Graphics object.
// Returns 0 when the host has no REALGraphicsDC.
void* GraphicsDC(host::Object graphics) noexcept;

}  // namespace frame
