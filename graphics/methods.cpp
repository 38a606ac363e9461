#include "graphics/methods.h"

#include <windows.h>

#include "frame/graphics_dc.h"
#include "graphics/menu_update.h"
#include "graphics/rect_edges.h"

namespace vyr {
namespace {

// The window-system facade of UpdateMenuBar, on USER32.
struct User32 {
  using Window = HWND;
  using Menu = HMENU;
  static HWND ActiveWindow() noexcept { return GetActiveWindow(); }
  static HWND Parent(HWND window) noexcept { return GetParent(window); }
  static HMENU MenuOf(HWND window) noexcept { return GetMenu(window); }
  static void SendInitMenu(HWND window, HMENU menu) noexcept {
    SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  }
};

}  // namespace

void HOST_ENTRY VyrInvertRect(host::Object inGraphics, std::int32_t inX, std::int32_t inY, std::int32_t inWidth,
                              std::int32_t inHeight) noexcept {
  // A host without REALGraphicsDC gives 0; USER32 refuses that context
  // itself, and its answer is not needed either way.
  const HDC dc = static_cast<HDC>(frame::GraphicsDC(inGraphics));
  const Edges edges = EdgesFrom(inX, inY, inWidth, inHeight);
  const RECT rect{edges.left, edges.top, edges.right, edges.bottom};
  ::InvertRect(dc, &rect);
}

void HOST_ENTRY VyrHiliteRect(host::Object inGraphics, std::int32_t inX, std::int32_t inY, std::int32_t inWidth,
                              std::int32_t inHeight) noexcept {
  VyrInvertRect(inGraphics, inX, inY, inWidth, inHeight);
}

std::int32_t HOST_ENTRY VyrUpdateMenu() noexcept {
  User32 user32;
  return UpdateMenuBar(user32);
}

}  // namespace vyr
