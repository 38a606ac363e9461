// Has the outermost window above the active window bring its menu bar up to
// date. Written over a small window-system facade so the same walk runs
// against USER32 in the plug-in and against a fake in the tests.
//
// The facade `Api` provides:
//   Api::Window, Api::Menu     handle types whose value-initialised value is
//                              the null handle;
//   ActiveWindow()             the active window, or null;
//   Parent(window)             the window's parent or owner, or null;
//   MenuOf(window)             the window's menu bar, or null;
//   SendInitMenu(window, menu) sends WM_INITMENU with wParam = menu, lParam = 0.
#pragma once

#include <cstdint>

namespace vyr {

// 0 when the message was sent; -1 when there is no active window or the
// outermost window has no menu, in which case nothing is sent.
template <class Api>
std::int32_t UpdateMenuBar(Api& api) {
  using Window = typename Api::Window;
  using Menu = typename Api::Menu;
  Window window = api.ActiveWindow();
  if (window == Window{}) return -1;
  // Up to the first window that has neither parent nor owner.
  for (Window above = api.Parent(window); above != Window{}; above = api.Parent(window)) window = above;
  const Menu menu = api.MenuOf(window);
  if (menu == Menu{}) return -1;
  api.SendInitMenu(window, menu);
  return 0;
}

}  // namespace vyr
