// Bytes placed against no-access pages, and the reads that reach them.
//
// A GuardedPages is a room of readable, writable pages between two
// no-access pages (with one readable page beyond each, so that code that
// goes on after a fault stays on mapped memory). Bytes placed to end right
// before the upper guard, or to start right after the lower one, make any
// read past their end or before their start fault. While a GuardedPages
// lives, a handler takes such a fault (a vectored exception handler under
// Windows, a SIGSEGV handler elsewhere): it notes the address, opens that
// guard page and lets the faulting code go on, so the test can say which
// call read where instead of dying. Close() shuts the guards again. A fault
// anywhere else ends the program after one line naming the case at hand
// (Doing()), natively through whatever handled such faults before. One at a
// time, on one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#if defined(_WIN32)
#include <windows.h>
#else
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace guard {

class GuardedPages {
 public:
  // At least `room` bytes between the guards.
  explicit GuardedPages(std::size_t room) {
    page_ = PageSize();
    roomBytes_ = (room + page_ - 1) / page_ * page_;
    total_ = roomBytes_ + 4 * page_;
    base_ = static_cast<std::uint8_t*>(Map(total_));
    Close();
    for (GuardedPages*& slot : live_)
      if (slot == nullptr) {
        slot = this;
        break;
      }
    if (live_[0] == this) Install();
  }
  ~GuardedPages() {
    if (live_[0] == this) Uninstall();
    for (GuardedPages*& slot : live_)
      if (slot == this) slot = nullptr;
    Unmap(base_, total_);
  }
  GuardedPages(const GuardedPages&) = delete;
  GuardedPages& operator=(const GuardedPages&) = delete;

  std::size_t room() const { return roomBytes_; }
  // The first byte after the lower guard.
  std::uint8_t* AfterLowerGuard() const { return base_ + 2 * page_; }
  // Where n bytes start that end right before the upper guard.
  std::uint8_t* EndingAtUpperGuard(std::size_t n) const { return AfterLowerGuard() + roomBytes_ - n; }

  // The address of the first read or write that reached a guard since the
  // last Close(), if one did.
  std::optional<std::uintptr_t> Fault() const {
    if (!faulted_) return std::nullopt;
    return faultAt_;
  }
  // What runs now, for the line a fault off the guards prints; empty
  // between cases, when such a fault goes on to whatever handles it.
  static void Doing(std::string what) { doing_ = std::move(what); }

  // Shuts both guards again and forgets the fault.
  void Close() {
    Protect(LowerGuard(), false);
    Protect(UpperGuard(), false);
    faulted_ = false;
    faultAt_ = 0;
  }

 private:
  std::uint8_t* LowerGuard() const { return base_ + page_; }
  std::uint8_t* UpperGuard() const { return AfterLowerGuard() + roomBytes_; }
  bool InGuard(std::uintptr_t a, std::uint8_t** page) const {
    for (std::uint8_t* g : {LowerGuard(), UpperGuard()})
      if (a >= reinterpret_cast<std::uintptr_t>(g) && a < reinterpret_cast<std::uintptr_t>(g) + page_) {
        *page = g;
        return true;
      }
    return false;
  }
  // Called from the fault handler: true when the fault was on a guard, which
  // is now open; otherwise, within a case, prints the line and gives false.
  static bool Take(std::uintptr_t a) {
    std::uint8_t* page = nullptr;
    for (GuardedPages* p : live_)
      if (p != nullptr && p->InGuard(a, &page)) {
        if (!p->faulted_) p->faultAt_ = a;
        p->faulted_ = true;
        p->Protect(page, true);
        return true;
      }
    if (!doing_.empty()) {
      std::fprintf(stderr, "fault at %#llx, on no guard page, in: %s\n", static_cast<unsigned long long>(a),
                   doing_.c_str());
      std::fflush(stderr);
    }
    return false;
  }

#if defined(_WIN32)
  static std::size_t PageSize() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
  }
  static void* Map(std::size_t n) { return VirtualAlloc(nullptr, n, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE); }
  static void Unmap(void* p, std::size_t) { VirtualFree(p, 0, MEM_RELEASE); }
  void Protect(std::uint8_t* page, bool open) const {
    DWORD old = 0;
    VirtualProtect(page, page_, open ? PAGE_READWRITE : PAGE_NOACCESS, &old);
  }
  static LONG CALLBACK OnFault(EXCEPTION_POINTERS* e) {
    const EXCEPTION_RECORD* r = e->ExceptionRecord;
    if (r->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && r->NumberParameters >= 2 &&
        Take(static_cast<std::uintptr_t>(r->ExceptionInformation[1])))
      return EXCEPTION_CONTINUE_EXECUTION;
    if (!doing_.empty()) std::_Exit(3);
    return EXCEPTION_CONTINUE_SEARCH;
  }
  void Install() { handler_ = AddVectoredExceptionHandler(1, &OnFault); }
  void Uninstall() { RemoveVectoredExceptionHandler(handler_); }
  void* handler_ = nullptr;
#else
  static std::size_t PageSize() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }
  static void* Map(std::size_t n) {
    return mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  }
  static void Unmap(void* p, std::size_t n) { munmap(p, n); }
  void Protect(std::uint8_t* page, bool open) const {
    mprotect(page, page_, open ? PROT_READ | PROT_WRITE : PROT_NONE);
  }
  static void OnFault(int sig, siginfo_t* info, void*) {
    if (Take(reinterpret_cast<std::uintptr_t>(info->si_addr))) return;
    // Not ours: the previous handler takes the fault when it comes again.
    sigaction(sig, &previous_, nullptr);
  }
  void Install() {
    struct sigaction action {};
    action.sa_sigaction = &OnFault;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, &previous_);
  }
  void Uninstall() { sigaction(SIGSEGV, &previous_, nullptr); }
  static inline struct sigaction previous_ {};
#endif

  static inline GuardedPages* live_[4] = {};
  static inline std::string doing_;
  std::size_t page_ = 0, roomBytes_ = 0, total_ = 0;
  std::uint8_t* base_ = nullptr;
  volatile bool faulted_ = false;
  volatile std::uintptr_t faultAt_ = 0;
};

}  // namespace guard
