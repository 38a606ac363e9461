// The graphics plug-in's three host-callable bodies. The drawing bodies
// serve both the Graphics class extension, where the host passes the object
// first, and the globals, whose first parameter is the object.
#pragma once

#include <cstdint>

#include "frame/host_abi.h"

namespace vyr {

// Inverts the rectangle (inX, inY) to (inX + inWidth, inY + inHeight) on the
// Graphics object's device context.
void HOST_ENTRY VyrInvertRect(host::Object inGraphics, std::int32_t inX, std::int32_t inY, std::int32_t inWidth,
                              std::int32_t inHeight) noexcept;

// The same as VyrInvertRect.
void HOST_ENTRY VyrHiliteRect(host::Object inGraphics, std::int32_t inX, std::int32_t inY, std::int32_t inWidth,
                              std::int32_t inHeight) noexcept;

// Sends WM_INITMENU to the outermost window above the active window; 0 when
// sent, -1 when there is no active window or that window has no menu bar.
std::int32_t HOST_ENTRY VyrUpdateMenu() noexcept;

}  // namespace vyr
