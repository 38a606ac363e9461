#include "runner/crash.h"

#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

#include "emulator/library.h"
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

// The crash line, LABEL and CODE, " at 0x" and ADDRESS (unless WHERE is
// false), then END.
void WriteCrashLine(const char* label, std::uintptr_t code, std::uintptr_t address, bool where = true,
                    const char* end = "") {
  char line[sizeof g_crashLine + 128];
  std::size_t at = 0;
  for (const char* p = g_crashLine; *p != '\0'; ++p) line[at++] = *p;
  at = AppendHex(line, at, sizeof line, label, code);
  if (where) at = AppendHex(line, at, sizeof line, " at 0x", address);
  for (const char* p = end; *p != '\0' && at + 1 < sizeof line; ++p) line[at++] = *p;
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

#ifdef _WIN32
namespace {

// ARG as one word of a command line that the C runtime splits back into
// ARG: in quotes, a backslash doubled where a quote follows.
std::string Quoted(const std::string& arg) {
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (const char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(2 * backslashes, '\\');
  return out + "\"";
}

}  // namespace

void LoadInChildFirst(const std::string& path) {
  // Only a file that reaches the loader can crash it. Whatever the checks
  // refuse, Library::Open refuses in this process, with no child to start.
  {
    const emu::Examined e = emu::Examine(path);
    if (!e.file || !e.error.empty() || !e.image || e.image->machine != pe::kMachineI386 || !e.image->IsDll()) return;
  }
  char self[MAX_PATH * 4] = {};
  const DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
  if (n == 0 || n >= sizeof self) return;  // no child: the load goes on in this process alone
  std::string command = Quoted(self) + " " + Quoted(path) + " " + kLoadOnlyVerb;
  HANDLE error = nullptr;
  DuplicateHandle(GetCurrentProcess(), GetStdHandle(STD_ERROR_HANDLE), GetCurrentProcess(), &error, 0, TRUE,
                  DUPLICATE_SAME_ACCESS);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdError = error;
  PROCESS_INFORMATION child{};
  const BOOL started =
      CreateProcessA(self, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child);
  if (error != nullptr) CloseHandle(error);
  if (!started) return;
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 0;
  const BOOL known = GetExitCodeProcess(child.hProcess, &status);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  if (known && status == kLoadCameBack) return;
  if (!known || status != 2)
    WriteCrashLine(": the system ended the process that loaded it first, with no fault reported (status 0x",
                   known ? status : 0, 0, false, ")");
  ExitProcess(2);
}
#else
void LoadInChildFirst(const std::string&) {}
#endif

void SetCrashLine(const std::string& line) {
  const std::string safe = OneLine(line);
  const std::size_t n = safe.size() < sizeof g_crashLine - 1 ? safe.size() : sizeof g_crashLine - 1;
  safe.copy(g_crashLine, n);
  g_crashLine[n] = '\0';
}

}  // namespace runner
