#include "frame/graphics_dc.h"

#include "frame/callbacks.h"

namespace frame {
namespace {

constinit BoundCallback<host::GraphicsDC> g_graphicsDC;

}  // namespace

void* GraphicsDC(host::Object graphics) noexcept {
  const auto fn = g_graphicsDC.Get();
  if (fn == nullptr) return nullptr;
  return fn(graphics);
}

}  // namespace frame
