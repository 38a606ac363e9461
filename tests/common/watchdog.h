// A watchdog for tests that call plug-in code that might not return: names
// the case that runs and ends the program if one case takes too long. On
// Windows it also names the case when the program crashes.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { Watch(); }) {
#ifdef _WIN32
    current_ = this;
    SetUnhandledExceptionFilter(&OnCrash);
#endif
  }
  ~Watchdog() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
#ifdef _WIN32
    current_ = nullptr;
#endif
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  // Starts the clock on a new case.
  void Case(std::string name) {
    const std::lock_guard lock(mutex_);
    case_ = std::move(name);
    start_ = std::chrono::steady_clock::now();
  }

 private:
  void Watch() {
    std::unique_lock lock(mutex_);
    while (!done_) {
      wake_.wait_for(lock, std::chrono::milliseconds(200));
      if (!done_ && std::chrono::steady_clock::now() - start_ > limit_) {
        std::fprintf(stderr, "watchdog: no return within %lld s from %s\n", static_cast<long long>(limit_.count()),
                     case_.c_str());
        std::fflush(stderr);
        std::_Exit(3);
      }
    }
  }

#ifdef _WIN32
  static LONG WINAPI OnCrash(EXCEPTION_POINTERS* e) {
    if (current_ != nullptr)
      std::fprintf(stderr, "crash (exception 0x%08lx) in %s\n",
                   static_cast<unsigned long>(e->ExceptionRecord->ExceptionCode), current_->case_.c_str());
    std::fflush(stderr);
    std::_Exit(4);
  }
  static inline Watchdog* current_ = nullptr;
#endif

  std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::string case_ = "(start)";
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::thread thread_;
};
