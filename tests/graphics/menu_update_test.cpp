// The menu-bar walk against a fake window system: which window gets
// WM_INITMENU, with which menu, and what is asked when there is nothing to
// send to.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "graphics/menu_update.h"

namespace {

// Windows and menus are small numbers; 0 is the null handle. Every call is
// logged so a test can see what the walk asked.
struct FakeWindows {
  using Window = int;
  using Menu = int;

  Window active = 0;
  std::map<Window, Window> parent;  // parent or owner
  std::map<Window, Menu> menu;
  std::vector<std::string> log;
  std::vector<std::pair<Window, Menu>> sent;

  Window ActiveWindow() {
    log.push_back("ActiveWindow");
    return active;
  }
  Window Parent(Window w) {
    log.push_back("Parent(" + std::to_string(w) + ")");
    const auto it = parent.find(w);
    return it == parent.end() ? 0 : it->second;
  }
  Menu MenuOf(Window w) {
    log.push_back("MenuOf(" + std::to_string(w) + ")");
    const auto it = menu.find(w);
    return it == menu.end() ? 0 : it->second;
  }
  void SendInitMenu(Window w, Menu m) {
    log.push_back("SendInitMenu");
    sent.emplace_back(w, m);
  }
};

using Sent = std::vector<std::pair<int, int>>;

TEST(GraphicsMenuWalk, NoActiveWindowAsksNothingMoreAndSendsNothing) {
  FakeWindows fake;
  fake.parent = {{2, 1}};
  fake.menu = {{1, 100}, {2, 200}};
  EXPECT_EQ(vyr::UpdateMenuBar(fake), -1);
  EXPECT_EQ(fake.log, std::vector<std::string>{"ActiveWindow"});
}

struct WalkCase {
  const char* what;
  int active;
  std::map<int, int> parent;
  std::map<int, int> menu;
  int want;
  Sent sent;
};

// Window 1 is the outermost in every chain; the active window is the last.
const WalkCase kWalks[] = {
    {"active window is top-level, with a menu", 1, {}, {{1, 100}}, 0, {{1, 100}}},
    {"active window is top-level, without a menu", 1, {}, {}, -1, {}},
    {"one step up", 2, {{2, 1}}, {{1, 100}, {2, 200}}, 0, {{1, 100}}},
    {"chain of four, every window with a menu", 4, {{4, 3}, {3, 2}, {2, 1}},
     {{1, 100}, {2, 200}, {3, 300}, {4, 400}}, 0, {{1, 100}}},
    {"chain of three, top without a menu, the others with one", 3, {{3, 2}, {2, 1}}, {{2, 200}, {3, 300}}, -1,
     {}},
    {"windows beside the chain play no part", 3, {{3, 2}, {2, 1}, {5, 4}},
     {{1, 100}, {4, 400}, {5, 500}}, 0, {{1, 100}}},
};

TEST(GraphicsMenuWalk, SendsToTheOutermostWindowItsOwnMenuOrNothing) {
  for (const WalkCase& c : kWalks) {
    SCOPED_TRACE(c.what);
    FakeWindows fake;
    fake.active = c.active;
    fake.parent = c.parent;
    fake.menu = c.menu;
    EXPECT_EQ(vyr::UpdateMenuBar(fake), c.want);
    EXPECT_EQ(fake.sent, c.sent);
    // The walk climbs to the first window without a parent and asks no
    // window's menu but that one's.
    ASSERT_GE(fake.log.size(), 2u);
    EXPECT_EQ(fake.log[fake.log.size() - (c.want == 0 ? 2 : 1)], "MenuOf(1)");
    EXPECT_EQ(std::count(fake.log.begin(), fake.log.end(), "Parent(1)"), 1);
  }
}

}  // namespace
