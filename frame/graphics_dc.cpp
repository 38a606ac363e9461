#include "frame/graphics_dc.h"

#include "frame/callbacks.h"

namespace frame {
namespace {

BoundCallback<host::GraphicsDCFn> g_graphicsDC{"REALGraphicsDC"};

}  // namespace

void* GraphicsDC(host::Object graphics) noexcept {
  const auto fn = g_graphicsDC.Get();
  if (fn == nullptr) return nullptr;
  return fn(graphics);
}

}  // namespace frame
