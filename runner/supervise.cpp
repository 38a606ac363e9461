#include "runner/supervise.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include <csignal>
#include <cstdio>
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

// Writes all of BYTES to a pipe or file, as far as it takes them; async-signal safe.
#ifdef _WIN32
void WriteAll(HANDLE to, const char* bytes, std::size_t n) {
  DWORD wrote = 0;
  while (n > 0 && WriteFile(to, bytes, static_cast<DWORD>(n), &wrote, nullptr) && wrote > 0) {
    bytes += wrote;
    n -= wrote;
  }
}
HANDLE g_channel = nullptr;
HANDLE g_terminal = nullptr;  // in the child: the parent's standard error, if a terminal
HANDLE StandardError() { return GetStdHandle(STD_ERROR_HANDLE); }
bool HasChannel() { return g_channel != nullptr; }
#else
void WriteAll(int to, const char* bytes, std::size_t n) {
  while (n > 0) {
    const ssize_t wrote = write(to, bytes, n);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;
    bytes += wrote;
    n -= static_cast<std::size_t>(wrote);
  }
}
int g_channel = -1;
int g_terminal = -1;  // in the child: the parent's standard error, if a terminal
int StandardError() { return STDERR_FILENO; }
bool HasChannel() { return g_channel >= 0; }
#endif

void Send(const char* bytes, std::size_t n) {
  if (HasChannel()) WriteAll(g_channel, bytes, n);
}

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
  WriteAll(StandardError(), line, at);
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
    WriteAll(StandardError(), line.data(), line.size());
  }
  std::_Exit(2);
}

// Writes all of TEXT on the runner's standard error (what a failed write
// loses cannot be said anywhere).
void WriteError(const char* text, std::size_t n) { WriteAll(StandardError(), text, n); }

// What the child wrote on its standard error: held up to kHeldError
// bytes, then passed on with everything after it as it comes.
struct HeldError {
  std::string bytes;
  bool passing = false;

  void Add(const char* text, std::size_t n) {
    if (!passing && bytes.size() + n <= kHeldError) {
      bytes.append(text, n);
      return;
    }
    PassOn();
    passing = true;
    WriteError(text, n);
  }
  void PassOn() {
    WriteError(bytes.data(), bytes.size());
    bytes.clear();
  }
};

// What a child that did not finish wrote, for the end of its line: each
// run of blanks and line ends one space, cut short after kExcerptBytes
// with how many bytes it wrote, control bytes as \xNN.
std::string Excerpt(const std::string& wrote) {
  constexpr std::size_t kExcerptBytes = 200;
  std::string text;
  for (const char c : wrote) {
    const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (!blank) text += c;
    else if (!text.empty() && text.back() != ' ') text += ' ';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (text.empty()) return "";
  if (text.size() <= kExcerptBytes) return "; it wrote on standard error [" + OneLine(text) + "]";
  std::size_t cut = kExcerptBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 letter
  return "; it wrote on standard error [" + OneLine(text.substr(0, cut)) + "...] (" + std::to_string(wrote.size()) +
         " bytes)";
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

// The child's end, once it ended without finishing: one line, which ends
// with what the child wrote on standard error.
[[noreturn]] void FailEnded(const Said& said, const std::string& phrase, const std::string& detail,
                            const HeldError& wrote) {
  const bool fault = !said.phrase.empty();
  Fail(said.subject + " " + (fault ? said.phrase : phrase) + (said.place.empty() ? "" : " " + said.place) +
       (fault ? said.detail : detail) + Excerpt(wrote.bytes));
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

bool HasTerminal() {
#ifdef _WIN32
  if (HasChannel()) return g_terminal != nullptr;
  return _isatty(_fileno(stderr)) != 0;
#else
  if (HasChannel()) return g_terminal >= 0;
  return isatty(STDERR_FILENO) != 0;
#endif
}

void ToTerminal(const std::string& text) {
  if (HasTerminal()) WriteAll(HasChannel() ? g_terminal : StandardError(), text.data(), text.size());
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
  if (whole.empty() || whole.find_first_not_of("0123456789") != std::string::npos ||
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

// A pipe read to its end on a thread of its own: the channel's bytes, or
// the child's standard error, held.
struct Reader {
  HANDLE pipe;
  std::string bytes;
  HeldError* held = nullptr;
};

DWORD WINAPI ReadAll(void* parameter) {
  auto* reader = static_cast<Reader*>(parameter);
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(reader->pipe, chunk, sizeof chunk, &got, nullptr) && got > 0) {
    if (reader->held != nullptr) reader->held->Add(chunk, got);
    else reader->bytes.append(chunk, got);
  }
  return 0;
}

// Waits for a reader to see the end of its pipe, which comes with the
// child's end unless the plug-in passed the pipe on to a process of its
// own: then its read is cancelled. The wait is generous because a loaded
// machine may start the reader late, and ending a thread that is still
// starting can fault the process under Wine; it costs nothing when the
// pipe ends with the child, as it does but for such a plug-in.
void Join(HANDLE thread) {
  if (thread == nullptr) return;
  if (WaitForSingleObject(thread, 10000) != WAIT_OBJECT_0) {
    CancelSynchronousIo(thread);
    if (WaitForSingleObject(thread, 1000) != WAIT_OBJECT_0) TerminateThread(thread, 0);
  }
  CloseHandle(thread);
}

}  // namespace

// The channel's word: the channel's handle, and after a comma the parent's
// standard error where that is a terminal.
void BecomeChild(const std::string& channel) {
  char* end = nullptr;
  g_channel = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(std::strtoull(channel.c_str(), &end, 10)));
  if (*end == ',') g_terminal = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(std::strtoull(end + 1, nullptr, 10)));
  signal(SIGABRT, OnAbort);
}

std::optional<int> Supervise(double seconds) {
  if (HasChannel()) return std::nullopt;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) Fail("cannot make a pipe to a child runner");
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  HANDLE errorRead = nullptr;
  HANDLE errorWrite = nullptr;
  if (!CreatePipe(&errorRead, &errorWrite, &inherit, 0)) Fail("cannot make a pipe to a child runner");
  SetHandleInformation(errorRead, HANDLE_FLAG_INHERIT, 0);
  const HANDLE terminal = HasTerminal() ? Inheritable(GetStdHandle(STD_ERROR_HANDLE)) : nullptr;
  wchar_t self[32768];
  const DWORD n = GetModuleFileNameW(nullptr, self, 32768);
  if (n == 0 || n >= 32768) Fail("cannot find the runner's own file, to start a child runner");
  std::wstring command = L"plughost " + Wide(kChildMarker) + L" " +
                         Wide(std::to_string(reinterpret_cast<std::uintptr_t>(writeEnd))) +
                         (terminal != nullptr ? L"," + Wide(std::to_string(reinterpret_cast<std::uintptr_t>(terminal)))
                                              : L"") +
                         L" " +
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
  startup.hStdError = errorWrite;
  PROCESS_INFORMATION child{};
  const BOOL started =
      CreateProcessW(self, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child);
  const DWORD why = GetLastError();
  for (HANDLE h : {startup.hStdInput, startup.hStdOutput, terminal})
    if (h != nullptr && h != INVALID_HANDLE_VALUE && h != GetStdHandle(STD_INPUT_HANDLE) &&
        h != GetStdHandle(STD_OUTPUT_HANDLE) && h != GetStdHandle(STD_ERROR_HANDLE))
      CloseHandle(h);
  CloseHandle(writeEnd);
  CloseHandle(errorWrite);
  if (!started) {
    CloseHandle(readEnd);
    CloseHandle(errorRead);
    Fail("cannot start a child runner (error " + std::to_string(why) + ")");
  }
  Reader reader{readEnd, {}};
  HANDLE thread = CreateThread(nullptr, 0, &ReadAll, &reader, 0, nullptr);
  HeldError held;
  Reader error{errorRead, {}, &held};
  HANDLE errorThread = CreateThread(nullptr, 0, &ReadAll, &error, 0, nullptr);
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
  Join(thread);
  Join(errorThread);
  CloseHandle(readEnd);
  CloseHandle(errorRead);
  const Said said = Parse(reader.bytes);
  if (said.finished && !timedOut) {
    held.PassOn();
    return *said.finished;
  }
  if (timedOut) FailEnded(Said{said.subject, said.place, {}, {}, {}}, "did not finish", TimedOut(seconds), held);
  char code[16];
  if (status >= 0xC0000000u) {
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(status));
    FailEnded(said, "crashed",
              std::string(": exception ") + code + ", with no report (something took the runner's crash filter away)",
              held);
  }
  FailEnded(said, "ended with status " + std::to_string(status),
            ", before the runner finished (ExitProcess, exit, or the system ending it)", held);
}
#else
void BecomeChild(const std::string&) {}

std::optional<int> Supervise(double seconds) {
  if (HasChannel()) return std::nullopt;
  int ends[2];
  int errors[2];
  if (pipe2(ends, O_CLOEXEC) != 0 || pipe2(errors, O_CLOEXEC) != 0)
    Fail(std::string("cannot make a pipe to a child runner: ") + std::strerror(errno));
  const bool terminal = HasTerminal();
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) Fail(std::string("cannot start a child runner: ") + std::strerror(errno));
  if (pid == 0) {
    close(ends[0]);
    close(errors[0]);
    g_channel = ends[1];
    if (terminal) g_terminal = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    dup2(errors[1], STDERR_FILENO);
    close(errors[1]);
    // Ends with the parent, so that a parent killed leaves no runner behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(2);
    return std::nullopt;
  }
  close(ends[1]);
  close(errors[1]);
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  // The channel (0) and the child's standard error (1), while open.
  const int fds[2] = {ends[0], errors[0]};
  bool open[2] = {true, true};
  std::string bytes;
  HeldError held;
  const auto take = [&](int i) {  // one read; whether it read anything
    char chunk[4096];
    const ssize_t got = read(fds[i], chunk, sizeof chunk);
    if (got > 0) {
      if (i == 0) bytes.append(chunk, static_cast<std::size_t>(got));
      else held.Add(chunk, static_cast<std::size_t>(got));
      return true;
    }
    if (got == 0 || (errno != EINTR && errno != EAGAIN)) open[i] = false;
    return false;
  };
  bool timedOut = false;
  int status = 0;
  for (;;) {
    int wait = 1000;  // a plug-in's own process may keep the pipes open after the child ended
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
    pollfd p[2];
    int which[2];
    nfds_t n = 0;
    for (int i = 0; i < 2; ++i)
      if (open[i]) {
        p[n] = pollfd{fds[i], POLLIN, 0};
        which[n++] = i;
      }
    bool read = false;
    if (n > 0 && poll(p, n, wait) > 0) {
      for (nfds_t k = 0; k < n; ++k)
        if (p[k].revents != 0) read = take(which[k]) || read;
    } else if (n == 0) {
      usleep(1000);  // both closed: the child is ending
    }
    if (read) continue;
    if (waitpid(pid, &status, WNOHANG) == pid) break;
  }
  // What the child wrote just before it ended, and no more than that
  // (a process of the plug-in's own may still be writing).
  for (int i = 0; i < 2; ++i) {
    fcntl(fds[i], F_SETFL, O_NONBLOCK);
    for (int chunks = 0; open[i] && chunks < 512 && take(i); ++chunks) {
    }
    close(fds[i]);
  }
  const Said said = Parse(bytes);
  if (said.finished && !timedOut) {
    held.PassOn();
    return *said.finished;
  }
  if (timedOut) FailEnded(Said{said.subject, said.place, {}, {}, {}}, "did not finish", TimedOut(seconds), held);
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    if (signal == SIGPIPE) {
      // A reader that went away ends the runner as it ends the system's tools.
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      if (poll(&out, 1, 0) == 1 && (out.revents & POLLERR) != 0) {
        held.PassOn();
        ::signal(SIGPIPE, SIG_DFL);
        raise(SIGPIPE);
      }
    }
    const std::string detail = ": signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    if (signal == SIGABRT) FailEnded(said, "aborted", detail, held);
    FailEnded(said, "was ended by a signal", detail, held);
  }
  FailEnded(said, "exited with status " + std::to_string(WEXITSTATUS(status)), ", before the runner finished", held);
}
#endif

}  // namespace runner
