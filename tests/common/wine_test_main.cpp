// The test programs' main in the 32-bit Windows build, in place of
// GoogleTest's own: it runs the tests as that one does, then, before the
// program ends, waits until every thread of the process has finished
// starting.
//
// GoogleTest under Windows starts a thread of its own the first time a test
// thread reaches a per-thread value (one that waits for that thread to end),
// and a quick program returns from main a millisecond later. Wine 8 ending
// a process while one of its threads is still in its start-up can fault in
// its own signal handling, so that the whole process dies of SIGSEGV after
// every test passed. A thread that has run its DLL_THREAD_ATTACH callbacks
// is past that start-up: the callback below counts those, and the wait
// holds the exit until the count covers every thread the system lists.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which it needs
#include <tlhelp32.h>

#include <atomic>

namespace {

// Threads other than the main one that have started and not yet ended.
std::atomic<long> g_started{0};

void NTAPI OnThread(PVOID, DWORD reason, PVOID) {
  if (reason == DLL_THREAD_ATTACH) g_started.fetch_add(1);
  else if (reason == DLL_THREAD_DETACH) g_started.fetch_sub(1);
}

// The threads of this process the system lists, the main one included; 0
// when it cannot tell.
long ListedThreads() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  long count = 0;
  THREADENTRY32 entry;
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  CloseHandle(snapshot);
  return count;
}

// Waits until every listed thread has started (a thread that has ended
// leaves the list). A thread's start-up is bounded work, so the wait is
// short; past a generous bound the program ends as it would without it.
void AwaitThreadStartUps() {
  for (int i = 0; i < 2000 && ListedThreads() > g_started.load() + 1; ++i) Sleep(5);
}

}  // namespace

// The loader calls the callbacks in .CRT$XL* on each thread's start and end.
extern "C" __attribute__((section(".CRT$XLY"), used)) const PIMAGE_TLS_CALLBACK wine_test_main_on_thread = OnThread;

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  AwaitThreadStartUps();
  return status;
}
