#include "runner/call_input.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "emulator/library.h"
#include "pe/source.h"
#include "runner/failure.h"
#include "runner/supervise.h"

namespace runner {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Reason() { return std::strerror(errno); }

// Reads `in` to its end, at most kInputLimit bytes; `what` names the source
// for the messages.
std::string ReadBounded(std::FILE* in, const std::string& what) {
  std::string bytes;
  char chunk[64 * 1024];
  for (;;) {
    const std::size_t n = std::fread(chunk, 1, sizeof chunk, in);
    // Tested before the chunk is kept, so exactly kInputLimit bytes pass and one more is refused.
    if (bytes.size() + n > kInputLimit)
      Fail(what + " holds more than the " + kInputLimitText + " that file: and - read");
    bytes.append(chunk, n);
    // A short read means the end or an error; ferror tells them apart below.
    if (n < sizeof chunk) break;
  }
  if (std::ferror(in)) Fail(what + " cannot be read (" + Reason() + ")");
  return bytes;
}

std::string ReadFile(const std::string& path, const std::string& what) {
  if (const std::string device = emu::ReservedDeviceName(path); !device.empty())
    Fail(what + " is " + emu::DeviceKind(device));
#ifdef _WIN32
  const std::wstring wide = pe::WidePath(path);
  struct _stat64 status{};
  if (_wstat64(wide.c_str(), &status) == 0 && (status.st_mode & S_IFMT) == S_IFDIR) Fail(what + " is a directory");
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(_wfopen(wide.c_str(), L"rb"), &std::fclose);
#else
  struct stat status{};
  if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) Fail(what + " is a directory");
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
#endif
  if (!file) Fail(what + " cannot be read (" + Reason() + ")");
  return ReadBounded(file.get(), what);
}

bool StdinIsTerminal() {
#ifdef _WIN32
  // _isatty holds for the NUL device too; only a console has a mode.
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
#else
  return isatty(STDIN_FILENO) != 0;
#endif
}

// Standard input, for the one argument given as "-".
std::string ReadStdin(const std::string& name) {
  if (StdinIsTerminal()) {
#ifdef _WIN32
    const std::string prompt = "plughost: reading " + name + " from standard input; end it with Ctrl-Z and Enter\n";
#else
    const std::string prompt = "plughost: reading " + name + " from standard input; end it with Ctrl-D\n";
#endif
    // At once on a terminal, which the child's held standard error is not.
    if (HasTerminal()) ToTerminal(prompt);
    else std::cerr << prompt << std::flush;
  }
  return ReadBounded(stdin, "argument " + name + ": - (standard input)");
}

// Text from the command line as the plug-in gets it: under Windows in the
// system's code page, as a program's ANSI arguments come (the runner reads
// its command line in UTF-16, so that paths keep every character).
std::string CommandLineText(const std::string& word) {
#ifdef _WIN32
  const std::wstring wide = pe::WidePath(word);
  if (wide.empty()) return word;
  const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(), n, nullptr, nullptr);
  return text;
#else
  return word;
#endif
}

}  // namespace

std::string FromHex(const std::string& hex, const std::string& name) {
  std::string digits;
  // Separators may stand anywhere: 41:43 47 becomes 414347, the bytes of ACG.
  for (char c : hex)
    if (c != ' ' && c != ':' && c != '\n' && c != '\r' && c != '\t') digits += c;
  const std::string what = "argument " + name + ": hex:" + Shown(hex);
  // An even count also keeps digits[i + 1] in range below.
  if (digits.size() % 2 != 0) Fail(what + " has an odd number of digits");
  std::string bytes;
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    const int hi = HexValue(digits[i]);
    const int lo = HexValue(digits[i + 1]);
    if (hi < 0 || lo < 0) Fail(what + " is not a hex string");
    bytes += static_cast<char>(hi * 16 + lo);
  }
  return bytes;
}

std::int32_t ParseInteger(const std::string& word, const std::string& name) {
  // Where the digits start: 1 after a sign and 2 more after 0x, so 3 in -0x1F.
  std::size_t digits = word.empty() || (word[0] != '-' && word[0] != '+') ? 0 : 1;
  int base = 10;
  if (word.size() > digits + 1 && word[digits] == '0' && (word[digits + 1] == 'x' || word[digits + 1] == 'X')) {
    base = 16;
    digits += 2;
  }
  const char* const allowed = base == 16 ? "0123456789abcdefABCDEF" : "0123456789";
  const auto refuse = [&] {
    Fail("argument " + name + " must be a 32-bit Integer, decimal or 0x hex, got " + Shown(word));
  };
  // Refuses an empty word, a lone sign, a bare 0x, and the leading spaces strtoll would skip.
  if (digits >= word.size() || word.find_first_not_of(allowed, digits) != std::string::npos) refuse();
  errno = 0;
  const long long value = std::strtoll(word.c_str(), nullptr, base);
  // 0xFFFFFFFF is 4294967295, above INT32_MAX, so it is refused rather than read as -1.
  if (errno != 0 || value < INT32_MIN || value > INT32_MAX) refuse();
  return static_cast<std::int32_t>(value);
}

host::String ParseString(emu::Host& host, const std::string& word, const std::string& name) {
  if (word == "null:") return nullptr;
  if (word == "-") return host.MakeString(ReadStdin(name));
  if (word.rfind("hex:", 0) == 0) return host.MakeString(FromHex(word.substr(4), name));
  if (word.rfind("file:", 0) == 0) {
    const std::string path = word.substr(5);
    return host.MakeString(ReadFile(path, "argument " + name + ": file:" + Shown(path)));
  }
  if (word.rfind("text:", 0) == 0) return host.MakeString(CommandLineText(word.substr(5)));
  return host.MakeString(CommandLineText(word));
}

}  // namespace runner
