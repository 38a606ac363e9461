// VyrUpdateMenu against real windows: a top-level window, popups owned in a
// chain below it, and the active window at the end of the chain. Every
// window records the WM_INITMENU messages it receives.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/common/plugin_fixture.h"

namespace {

struct InitMenu {
  HWND window;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const InitMenu&) const = default;
};

std::vector<InitMenu> g_initMenus;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITMENU) g_initMenus.push_back(InitMenu{window, wParam, lParam});
  return DefWindowProcA(window, message, wParam, lParam);
}

constexpr const char kClassName[] = "GraphicsPluginTestWindow";

void RegisterRecordingClass() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &RecordingProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kClassName;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  RegisterClassA(&wc);  // fails harmlessly when already registered
}

HMENU MakeMenuBar(const char* title) {
  HMENU bar = CreateMenu();
  AppendMenuA(bar, MF_STRING, 1, title);
  return bar;
}

// Handles the messages that creating, showing and activating windows queue.
void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// A top-level window and `owned` popups, each owned by the one before.
// Every window has a menu bar, so a walk that stops early would find one.
// Destroyed with the object.
class WindowChain {
 public:
  explicit WindowChain(int owned) {
    RegisterRecordingClass();
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    windows_.push_back(CreateWindowExA(0, kClassName, "top", WS_OVERLAPPEDWINDOW, 40, 40, 300, 200, nullptr,
                                       MakeMenuBar("Top"), instance, nullptr));
    for (int i = 0; i < owned; ++i)
      windows_.push_back(CreateWindowExA(0, kClassName, "popup", WS_POPUP | WS_CAPTION, 80 + 30 * i, 80 + 30 * i,
                                         200, 120, windows_.back(), MakeMenuBar("Popup"), instance, nullptr));
    topMenu_ = GetMenu(windows_[0]);
  }
  ~WindowChain() {
    // A menu taken off the top window is no longer destroyed with it.
    if (GetMenu(windows_[0]) != topMenu_) DestroyMenu(topMenu_);
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) DestroyWindow(*it);
    Pump();
  }
  WindowChain(const WindowChain&) = delete;
  WindowChain& operator=(const WindowChain&) = delete;

  HWND top() const { return windows_[0]; }
  HMENU topMenu() const { return topMenu_; }
  const std::vector<HWND>& windows() const { return windows_; }

  // Gives the top window its menu bar back, or takes it away.
  void SetTopMenu(bool on) {
    SetMenu(top(), on ? topMenu_ : nullptr);
    Pump();
  }
  void ShowAll() {
    for (HWND w : windows_) ShowWindow(w, SW_SHOWNORMAL);
    Pump();
  }
  void Activate(HWND window) {
    SetForegroundWindow(window);
    SetActiveWindow(window);
    Pump();
  }

 private:
  std::vector<HWND> windows_;
  HMENU topMenu_ = nullptr;
};

// Activation needs the foreground of the desktop: a window of another
// process on the same wineserver and desktop that takes it leaves this
// thread without an active window. So the windows of these tests live on a
// desktop of this process's own. The switch happens before any test of the
// program runs, because a thread that has called into USER32 on the
// default desktop (any graphics method does, through GetActiveWindow or
// InvertRect) is tied to it; and on a new Wine prefix that first use starts
// the default desktop's process, which keeps the test's output open.
class OwnDesktop : public ::testing::Environment {
 public:
  void SetUp() override {
    original_ = GetThreadDesktop(GetCurrentThreadId());
    const std::string name = "graphics-plugin-tests-" + std::to_string(GetCurrentProcessId());
    own_ = CreateDesktopA(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    if (own_ != nullptr && !SetThreadDesktop(own_)) {
      error_ = GetLastError();
      CloseDesktop(own_);
      own_ = nullptr;
    } else if (own_ == nullptr) {
      error_ = GetLastError();
    }
  }
  void TearDown() override {
    if (own_ == nullptr) return;
    SetThreadDesktop(original_);
    CloseDesktop(own_);
    own_ = nullptr;
  }

  static HDESK Desktop() { return own_; }
  static DWORD Error() { return error_; }

 private:
  static inline HDESK original_ = nullptr;
  static inline HDESK own_ = nullptr;
  static inline DWORD error_ = 0;
};

[[maybe_unused]] ::testing::Environment* const kOwnDesktop = ::testing::AddGlobalTestEnvironment(new OwnDesktop);

class GraphicsUpdateMenu : public LoadedGraphicsPluginTest {
 protected:
  void SetUp() override {
    ASSERT_NE(OwnDesktop::Desktop(), nullptr) << "no desktop of our own (error " << OwnDesktop::Error() << ")";
    LoadedGraphicsPluginTest::SetUp();
  }
};

// Who holds the foreground, for a failure message.
std::string ForegroundOwner() {
  const HWND foreground = GetForegroundWindow();
  DWORD process = 0;
  if (foreground != nullptr) GetWindowThreadProcessId(foreground, &process);
  return "foreground window " + std::to_string(reinterpret_cast<std::uintptr_t>(foreground)) + " of process " +
         std::to_string(process) + " (this is process " + std::to_string(GetCurrentProcessId()) + ")";
}

TEST_F(GraphicsUpdateMenu, NoActiveWindowGivesMinusOneAndSendsNothing) {
  WindowChain chain(2);  // created but never shown or activated
  for (HWND w : chain.windows()) ASSERT_NE(w, nullptr);
  Pump();
  ASSERT_EQ(GetActiveWindow(), nullptr);
  g_initMenus.clear();

  const emu::CallResult r = Call("VyrUpdateMenu", {});
  EXPECT_EQ(r.kind, emu::CallResult::Kind::kInteger);
  EXPECT_EQ(r.integer, -1);
  EXPECT_TRUE(g_initMenus.empty());
}

struct ActiveCase {
  const char* what;
  std::size_t active;  // index in the chain: 0 is the top-level window
  bool topMenu;
};

const ActiveCase kActiveCases[] = {
    {"an active popup owned by an owned popup", 2, true},
    {"an active popup owned by the top-level window", 1, true},
    {"the active window is the top-level window", 0, true},
    {"an active popup owned by an owned popup; the top has no menu", 2, false},
    {"the active top-level window has no menu", 0, false},
};

// One chain of shown windows serves every case (under Wine on a bare X
// server each destroyed visible window costs a wait for the window state).
TEST_F(GraphicsUpdateMenu, TopLevelWindowAboveTheActiveOneGetsOneInitMenuForItsMenu) {
  WindowChain chain(2);
  for (HWND w : chain.windows()) ASSERT_NE(w, nullptr);
  chain.ShowAll();
  // The chain as the plug-in walks it: each popup's parent is its owner.
  for (std::size_t i = 1; i < chain.windows().size(); ++i)
    ASSERT_EQ(GetParent(chain.windows()[i]), chain.windows()[i - 1]);
  ASSERT_EQ(GetParent(chain.top()), nullptr);

  for (const ActiveCase& c : kActiveCases) {
    SCOPED_TRACE(c.what);
    chain.SetTopMenu(c.topMenu);
    chain.Activate(chain.windows()[c.active]);
    ASSERT_EQ(GetActiveWindow(), chain.windows()[c.active]) << ForegroundOwner();
    g_initMenus.clear();

    const emu::CallResult r = Call("VyrUpdateMenu", {});
    EXPECT_EQ(r.kind, emu::CallResult::Kind::kInteger);
    if (c.topMenu) {
      EXPECT_EQ(r.integer, 0);
      EXPECT_EQ(g_initMenus, (std::vector<InitMenu>{{chain.top(), reinterpret_cast<WPARAM>(chain.topMenu()), 0}}));
    } else {
      EXPECT_EQ(r.integer, -1);
      EXPECT_TRUE(g_initMenus.empty());
    }
  }
}

}  // namespace
