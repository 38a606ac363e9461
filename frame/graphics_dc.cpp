/*
 * Fetches a Graphics object's device context through a host callback cached after its first
 * lookup.
 */
#include "frame/graphics_dc.h"

#include "frame/callbacks.h"

namespace frame {
namespace {

constinit BoundCallback<host::GraphicsDC> g_graphicsDC;

}  // namespace

void* GraphicsDC(host::Object graphics) noexcept {
  return g_graphicsDC.Call(graphics);
}

}  // namespace frame
