#include "runner/supervise.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>

#ifdef _WIN32
#include <windows.h>

#include <csignal>
#else
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "runner/failure.h"
#ifdef _WIN32
#include "emulator/misaligned_call.h"
#endif

namespace runner {
namespace {

// The line a fault prints where there is no parent to tell: "plughost:
// SUBJECT crashed PLACE", made up front, so that the handler only appends
// two numbers and writes it.
char g_crashLine[1024] = "plughost: the runner crashed";

#ifdef _WIN32
HANDLE g_channel = nullptr;
bool HasChannel() { return g_channel != nullptr; }
void Send(const char* bytes, std::size_t n) {
  DWORD wrote = 0;
  if (g_channel != nullptr) WriteFile(g_channel, bytes, static_cast<DWORD>(n), &wrote, nullptr);
}
#else
int g_channel = -1;
bool HasChannel() { return g_channel >= 0; }
void Send(const char* bytes, std::size_t n) {
  while (g_channel >= 0 && n > 0) {
    const ssize_t wrote = write(g_channel, bytes, n);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;
    bytes += wrote;
    n -= static_cast<std::size_t>(wrote);
  }
}
#endif

void Send(const std::string& message) { Send(message.data(), message.size()); }

// Appends TEXT, then VALUE in hex if `hex`, to `out` at `at`; async-signal safe.
std::size_t Append(char* out, std::size_t at, std::size_t size, const char* text) {
  for (const char* p = text; *p != '\0' && at + 1 < size; ++p) out[at++] = *p;
  return at;
}
std::size_t AppendHex(char* out, std::size_t at, std::size_t size, std::uintptr_t value) {
  for (int shift = static_cast<int>(sizeof value * 8) - 4; shift >= 0 && at + 1 < size; shift -= 4)
    out[at++] = "0123456789ABCDEF"[(value >> shift) & 15];
  return at;
}

// A fault the handler caught: LABEL and CODE in hex, " at 0x" and ADDRESS.
// In the child it goes to the parent as "F" PHRASE "\t" DETAIL; elsewhere
// it ends the crash line on standard error.
void ReportFault(const char* label, std::uintptr_t code, std::uintptr_t address) {
  char line[sizeof g_crashLine + 128];
  std::size_t at = 0;
  if (HasChannel()) {
    at = Append(line, at, sizeof line, "Fcrashed\t");
  } else {
    at = Append(line, at, sizeof line, g_crashLine);
  }
  at = Append(line, at, sizeof line, label);
  at = AppendHex(line, at, sizeof line, code);
  at = Append(line, at, sizeof line, " at 0x");
  at = AppendHex(line, at, sizeof line, address);
  line[at++] = '\n';
  if (HasChannel()) {
    Send(line, at);
    return;
  }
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
  ReportFault(": exception 0x", e->ExceptionRecord->ExceptionCode,
              reinterpret_cast<std::uintptr_t>(e->ExceptionRecord->ExceptionAddress));
  TerminateProcess(GetCurrentProcess(), 2);
  return EXCEPTION_EXECUTE_HANDLER;
}

// A fault the plug-in left unhandled in a call the host made, seen by the
// host's frame around the call: said even if the plug-in took the crash
// filter away.
void OnPluginFault(void* record) {
  const auto* r = static_cast<const EXCEPTION_RECORD*>(record);
  ReportFault(": exception 0x", r->ExceptionCode, reinterpret_cast<std::uintptr_t>(r->ExceptionAddress));
  TerminateProcess(GetCurrentProcess(), 2);
}

// abort() in the plug-in: the C runtime raises SIGABRT, then exits with 3.
void OnAbort(int) {
  Send("Faborted\t: abort() was called\n", 30);
  TerminateProcess(GetCurrentProcess(), 3);
}
#else
void OnCrash(int signal, siginfo_t* info, void*) {
  ReportFault(": signal 0x", static_cast<std::uintptr_t>(signal), reinterpret_cast<std::uintptr_t>(info->si_addr));
  _exit(2);
}
#endif

// An exception that left plug-in code (which the host's frames declare
// they never let through): said, and the child ends.
[[noreturn]] void OnTerminate() {
  std::string what = "an exception that is no std::exception";
  if (const std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
  }
  Send("Flet a C++ exception escape\t: " + OneLine(what) + "\n");
  if (!HasChannel()) {
    const std::string line = std::string(g_crashLine) + ": a C++ exception escaped: " + OneLine(what) + "\n";
#ifdef _WIN32
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
#else
    const ssize_t written = write(STDERR_FILENO, line.data(), line.size());
    (void)written;
#endif
  }
  std::_Exit(2);
}

// What the child said on its channel.
struct Said {
  std::string subject = "the plug-in";
  std::string place;
  std::string phrase;  // from its fault handler
  std::string detail;
  std::optional<int> finished;
};

Said Parse(const std::string& bytes) {
  Said said;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) break;  // a message cut short
    const std::string line = bytes.substr(at, end - at);
    at = end + 1;
    if (line.empty()) continue;
    const std::size_t tab = line.find('\t');
    const std::string first = line.substr(1, tab == std::string::npos ? std::string::npos : tab - 1);
    const std::string second = tab == std::string::npos ? "" : line.substr(tab + 1);
    if (line[0] == 'S') {
      said.subject = first;
      said.place = second;
    } else if (line[0] == 'F' && said.phrase.empty()) {
      said.phrase = first;
      said.detail = second;
    } else if (line[0] == 'D') {
      said.finished = std::atoi(first.c_str());
    }
  }
  return said;
}

std::string Seconds(double seconds) {
  std::string s = std::to_string(seconds);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// The child's end, once it ended without finishing: one line.
[[noreturn]] void FailEnded(const Said& said, const std::string& phrase, const std::string& detail) {
  const bool fault = !said.phrase.empty();
  Fail(said.subject + " " + (fault ? said.phrase : phrase) + (said.place.empty() ? "" : " " + said.place) +
       (fault ? said.detail : detail));
}

std::string TimedOut(double seconds) {
  return " within the time limit of " + Seconds(seconds) + " s (--timeout SECONDS sets it; 0 for none)";
}

}  // namespace

void CatchCrashes() {
#ifdef _WIN32
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  SetUnhandledExceptionFilter(OnCrash);
  emu::SetPluginFaultHook(OnPluginFault);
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
  std::set_terminate(OnTerminate);
}

void SetStage(const std::string& subject, const std::string& place) {
  const std::string line = OneLine("plughost: " + subject + " crashed" + (place.empty() ? "" : " " + place));
  const std::size_t n = line.size() < sizeof g_crashLine - 1 ? line.size() : sizeof g_crashLine - 1;
  line.copy(g_crashLine, n);
  g_crashLine[n] = '\0';
  if (!HasChannel()) return;
  std::string message = "S";
  message.append(OneLine(subject)).append("\t").append(OneLine(place)).append("\n");
  Send(message);
}

void Finished(int status) {
  if (!HasChannel()) return;
  std::string message = "D";
  message.append(std::to_string(status)).append("\n");
  Send(message);
}

double ParseSeconds(const std::string& word, const std::string& option, const std::string& hint) {
  constexpr double kMax = 1e6;
  const auto refuse = [&] {
    Fail(option + " wants seconds, 0 (no limit) to " + Seconds(kMax) + ", in ASCII digits with an optional fraction, got " +
         Shown(word) + hint);
  };
  const std::size_t dot = word.find('.');
  const std::string whole = word.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? "" : word.substr(dot + 1);
  if (whole.empty() || whole.size() > 7 || whole.find_first_not_of("0123456789") != std::string::npos ||
      fraction.find_first_not_of("0123456789") != std::string::npos || (dot != std::string::npos && fraction.empty()))
    refuse();
  const double seconds = std::strtod(word.substr(0, dot == std::string::npos ? word.size() : dot + 1 +
                                                                               std::min<std::size_t>(fraction.size(), 6))
                                         .c_str(),
                                     nullptr);
  if (seconds > kMax) refuse();
  return seconds;
}

double TakeTimeout(std::vector<std::string>& words, std::size_t from, std::size_t to, double fallback,
                   const std::string& hint) {
  std::optional<double> seconds;
  for (std::size_t i = from; i < to && i < words.size();) {
    if (words[i] != "--timeout") {
      ++i;
      continue;
    }
    if (seconds) Fail("--timeout is given twice" + hint);
    if (i + 1 >= words.size() || IsHelp(words[i + 1])) Fail("--timeout needs a value" + hint);
    seconds = ParseSeconds(words[i + 1], "--timeout", hint);
    words.erase(words.begin() + static_cast<std::ptrdiff_t>(i), words.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    to = to >= 2 ? to - 2 : 0;
  }
  return seconds.value_or(fallback);
}

#ifdef _WIN32
namespace {

// A Windows string as UTF-8, and back.
std::wstring Wide(const std::string& s) {
  if (s.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

// The command line after its first word, as Windows splits the first word
// (up to the closing quote, or to a blank).
const wchar_t* AfterProgramName(const wchar_t* line) {
  if (*line == L'"') {
    ++line;
    while (*line != L'\0' && *line != L'"') ++line;
    if (*line == L'"') ++line;
  } else {
    while (*line != L'\0' && *line != L' ' && *line != L'\t') ++line;
  }
  while (*line == L' ' || *line == L'\t') ++line;
  return line;
}

HANDLE Inheritable(HANDLE h) {
  HANDLE copy = nullptr;
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return h;
  if (!DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS))
    return h;
  return copy;
}

struct Reader {
  HANDLE pipe;
  std::string bytes;
};

DWORD WINAPI ReadAll(void* parameter) {
  auto* reader = static_cast<Reader*>(parameter);
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(reader->pipe, chunk, sizeof chunk, &got, nullptr) && got > 0) reader->bytes.append(chunk, got);
  return 0;
}

}  // namespace

void BecomeChild(const std::string& channel) {
  g_channel = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(std::strtoull(channel.c_str(), nullptr, 10)));
  signal(SIGABRT, OnAbort);
}

std::optional<int> Supervise(double seconds) {
  if (HasChannel()) return std::nullopt;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) Fail("cannot make a pipe to a child runner");
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  wchar_t self[32768];
  const DWORD n = GetModuleFileNameW(nullptr, self, 32768);
  if (n == 0 || n >= 32768) Fail("cannot find the runner's own file, to start a child runner");
  std::wstring command = L"plughost " + Wide(kChildMarker) + L" " +
                         Wide(std::to_string(reinterpret_cast<std::uintptr_t>(writeEnd))) + L" " +
                         AfterProgramName(GetCommandLineW());
  // A plug-in that takes its crashes away from the runner's filter would
  // otherwise start Wine's debugger, which prints pages of its own.
  {
    wchar_t overrides[4096] = L"";
    const DWORD got = GetEnvironmentVariableW(L"WINEDLLOVERRIDES", overrides, 4096);
    std::wstring value = got > 0 && got < 4096 ? std::wstring(overrides, got) + L";" : L"";
    SetEnvironmentVariableW(L"WINEDLLOVERRIDES", (value + L"winedbg.exe=d").c_str());
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = Inheritable(GetStdHandle(STD_INPUT_HANDLE));
  startup.hStdOutput = Inheritable(GetStdHandle(STD_OUTPUT_HANDLE));
  startup.hStdError = Inheritable(GetStdHandle(STD_ERROR_HANDLE));
  PROCESS_INFORMATION child{};
  const BOOL started =
      CreateProcessW(self, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child);
  const DWORD why = GetLastError();
  for (HANDLE h : {startup.hStdInput, startup.hStdOutput, startup.hStdError})
    if (h != nullptr && h != INVALID_HANDLE_VALUE && h != GetStdHandle(STD_INPUT_HANDLE) &&
        h != GetStdHandle(STD_OUTPUT_HANDLE) && h != GetStdHandle(STD_ERROR_HANDLE))
      CloseHandle(h);
  CloseHandle(writeEnd);
  if (!started) {
    CloseHandle(readEnd);
    Fail("cannot start a child runner (error " + std::to_string(why) + ")");
  }
  Reader reader{readEnd, {}};
  HANDLE thread = CreateThread(nullptr, 0, &ReadAll, &reader, 0, nullptr);
  const DWORD limit = seconds > 0 ? static_cast<DWORD>(seconds * 1000 + 0.5) : INFINITE;
  const bool timedOut = WaitForSingleObject(child.hProcess, limit) == WAIT_TIMEOUT;
  if (timedOut) {
    TerminateProcess(child.hProcess, 1);
    WaitForSingleObject(child.hProcess, INFINITE);
  }
  DWORD status = 0;
  GetExitCodeProcess(child.hProcess, &status);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  // The channel ends with the child, unless the plug-in passed it on to a
  // process of its own.
  if (thread != nullptr && WaitForSingleObject(thread, 2000) == WAIT_OBJECT_0) CloseHandle(thread);
  else if (thread != nullptr) TerminateThread(thread, 0);
  CloseHandle(readEnd);
  const Said said = Parse(reader.bytes);
  if (said.finished && !timedOut) return *said.finished;
  if (timedOut) FailEnded(Said{said.subject, said.place, {}, {}, {}}, "did not finish", TimedOut(seconds));
  char code[16];
  if (status >= 0xC0000000u) {
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(status));
    FailEnded(said, "crashed",
              std::string(": exception ") + code + ", with no report (something took the runner's crash filter away)");
  }
  FailEnded(said, "ended with status " + std::to_string(status),
            ", before the runner finished (ExitProcess, exit, or the system ending it)");
}
#else
void BecomeChild(const std::string&) {}

std::optional<int> Supervise(double seconds) {
  if (HasChannel()) return std::nullopt;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) Fail(std::string("cannot make a pipe to a child runner: ") + std::strerror(errno));
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) Fail(std::string("cannot start a child runner: ") + std::strerror(errno));
  if (pid == 0) {
    close(ends[0]);
    g_channel = ends[1];
    // Ends with the parent, so that a parent killed leaves no runner behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(2);
    return std::nullopt;
  }
  close(ends[1]);
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::string bytes;
  bool open = true;
  bool timedOut = false;
  int status = 0;
  for (;;) {
    int wait = 1000;  // a plug-in's own process may keep the channel open after the child ended
    if (seconds > 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) {
        timedOut = true;
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        break;
      }
      wait = static_cast<int>(std::min<long long>(left, wait));
    }
    if (open) {
      pollfd p{ends[0], POLLIN, 0};
      const int ready = poll(&p, 1, wait);
      if (ready > 0) {
        char chunk[4096];
        const ssize_t got = read(ends[0], chunk, sizeof chunk);
        if (got > 0) bytes.append(chunk, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR) open = false;
        if (open) continue;
      }
    } else {
      usleep(1000);  // the channel closed: the child is ending
    }
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) break;
  }
  close(ends[0]);
  const Said said = Parse(bytes);
  if (said.finished && !timedOut) return *said.finished;
  if (timedOut) FailEnded(Said{said.subject, said.place, {}, {}, {}}, "did not finish", TimedOut(seconds));
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    if (signal == SIGPIPE) {
      // A reader that went away ends the runner as it ends the system's tools.
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      if (poll(&out, 1, 0) == 1 && (out.revents & POLLERR) != 0) {
        ::signal(SIGPIPE, SIG_DFL);
        raise(SIGPIPE);
      }
    }
    const std::string detail = ": signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    if (signal == SIGABRT) FailEnded(said, "aborted", detail);
    FailEnded(said, "was ended by a signal", detail);
  }
  FailEnded(said, "exited with status " + std::to_string(WEXITSTATUS(status)), ", before the runner finished");
}
#endif

}  // namespace runner
