#include "runner/crash.h"

#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

#include "runner/failure.h"

namespace runner {
namespace {

char g_crashLine[1024] = "plughost: crashed";

// Appends LABEL and VALUE in hex to `out` at `at`.
std::size_t AppendHex(char* out, std::size_t at, std::size_t size, const char* label, std::uintptr_t value) {
  for (const char* p = label; *p != '\0' && at + 1 < size; ++p) out[at++] = *p;
  for (int shift = static_cast<int>(sizeof value * 8) - 4; shift >= 0 && at + 1 < size; shift -= 4)
    out[at++] = "0123456789ABCDEF"[(value >> shift) & 15];
  return at;
}

void WriteCrashLine(const char* label, std::uintptr_t code, std::uintptr_t address) {
  char line[sizeof g_crashLine + 64];
  std::size_t at = 0;
  for (const char* p = g_crashLine; *p != '\0'; ++p) line[at++] = *p;
  at = AppendHex(line, at, sizeof line, label, code);
  at = AppendHex(line, at, sizeof line, " at 0x", address);
  line[at++] = '\n';
#ifdef _WIN32
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, static_cast<DWORD>(at), &written, nullptr);
#else
  const ssize_t written = write(STDERR_FILENO, line, at);
  (void)written;
#endif
}

#ifdef _WIN32
LONG WINAPI OnCrash(EXCEPTION_POINTERS* e) {
  WriteCrashLine(": exception 0x", e->ExceptionRecord->ExceptionCode,
                 reinterpret_cast<std::uintptr_t>(e->ExceptionRecord->ExceptionAddress));
  ExitProcess(2);
}
#else
void OnCrash(int signal, siginfo_t* info, void*) {
  WriteCrashLine(": signal 0x", static_cast<std::uintptr_t>(signal), reinterpret_cast<std::uintptr_t>(info->si_addr));
  _exit(2);
}
#endif

}  // namespace

void CatchCrashes() {
#ifdef _WIN32
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  SetUnhandledExceptionFilter(OnCrash);
#else
  // Its own stack, so that a plug-in that overflows the stack is reported too.
  static char stack[64 * 1024];
  stack_t alternate{};
  alternate.ss_sp = stack;
  alternate.ss_size = sizeof stack;
  sigaltstack(&alternate, nullptr);
  struct sigaction action{};
  action.sa_sigaction = OnCrash;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE}) sigaction(signal, &action, nullptr);
#endif
}

void SetCrashLine(const std::string& line) {
  const std::string safe = OneLine(line);
  const std::size_t n = safe.size() < sizeof g_crashLine - 1 ? safe.size() : sizeof g_crashLine - 1;
  safe.copy(g_crashLine, n);
  g_crashLine[n] = '\0';
}

}  // namespace runner
