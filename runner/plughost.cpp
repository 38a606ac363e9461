// plughost: try a plug-in without the host.
//
//   plughost LIBRARY list
//   plughost LIBRARY call METHOD [--hex | --text] [--canvas WIDTHxHEIGHT] [--png FILE] [ARGUMENT...]
//   plughost LIBRARY bench [OPTION...]
//   plughost LIBRARY info
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

#ifdef _WIN32
#include "emulator/canvas.h"
#endif
#include "runner/bench.h"
#include "runner/info.h"
#include "emulator/host.h"
#include "emulator/library.h"
#include "runner/plugin_profile.h"

namespace {

constexpr const char kUsage[] =
    "usage: plughost LIBRARY list\n"
    "       plughost LIBRARY call METHOD [--hex | --text] [--canvas WIDTHxHEIGHT] [--png FILE] [ARGUMENT...]\n"
    "       plughost LIBRARY bench [OPTION...]   (plughost LIBRARY bench --help for its options)\n"
    "       plughost LIBRARY info   (version, size, SHA-256, PE flags, export and imports of a DLL)\n"
    "\n"
    "LIBRARY is a path; a bare file name is the file in the current folder.\n"
    "METHOD is a global method, or a class extension method as CLASS.METHOD (Graphics.InvertRect);\n"
    "a bare name that no global method has is looked up among the extension methods too.\n"
    "--canvas WIDTHxHEIGHT makes a white drawing surface, a Graphics object: it is passed for every\n"
    "Graphics parameter and as the object of a Graphics extension method. --png FILE writes it as a PNG\n"
    "after the call. Both come right after METHOD, before the arguments (32-bit build only).\n"
    "--hex prints a String result as hex: and its bytes, --text as its bytes, whatever they are\n"
    "(a method without a String result refuses both).\n"
    "\n"
    "String arguments:  TEXT | hex:HEX | file:PATH | - (standard input, one argument at most) |\n"
    "                   null: (a null handle); text:TEXT passes TEXT as it stands, even if it looks\n"
    "                   like one of the others. file: and - pass bytes exactly; text from the command\n"
    "                   line comes as the system passes it on (under Wine, in the Windows code page).\n"
    "Integer arguments: decimal (010 is ten), or hex as 0x..., with an optional sign.\n"
    "ByRef Integer parameters take no argument; their values print as NAME=VALUE after the call.\n"
    "A String result that the sequence plug-in's method table marks as base codes or codon numbers\n"
    "(Gelvo_SeqStrToNums, Gelvo3_SeqStrToNumber3s and the like) prints as hex: followed by its\n"
    "bytes; any other String result (Gelvo_toReverse's too: its bytes are its input's) prints as\n"
    "text when it is printable, otherwise as hex.\n";

struct Failure {
  std::string message;
};

[[noreturn]] void Fail(const std::string& message) { throw Failure{message}; }

// A plug-in that crashes takes the runner with it; what the runner says
// then is one line naming the library, what it was doing there, and the
// fault, and it exits with status 2 like any other failure. The line is
// made up front, so the handler only appends two numbers and writes it.
char g_crashLine[1024] = "plughost: crashed";
std::string g_library;

void SetCrashPlace(const std::string& where) {
  const std::string line = "plughost: the plug-in [" + g_library + "] crashed " + where;
  const std::size_t n = line.size() < sizeof g_crashLine - 1 ? line.size() : sizeof g_crashLine - 1;
  line.copy(g_crashLine, n);
  g_crashLine[n] = '\0';
}

// Appends ": LABEL 0x" and VALUE in hex to `out` at `at`.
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

void CatchCrashes() {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  SetUnhandledExceptionFilter(OnCrash);
}
#else
void OnCrash(int signal, siginfo_t* info, void*) {
  WriteCrashLine(": signal 0x", static_cast<std::uintptr_t>(signal), reinterpret_cast<std::uintptr_t>(info->si_addr));
  _exit(2);
}

void CatchCrashes() {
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
}
#endif

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string FromHex(const std::string& hex) {
  std::string digits;
  for (char c : hex)
    if (c != ' ' && c != ':' && c != '\n' && c != '\r' && c != '\t') digits += c;
  if (digits.size() % 2 != 0) Fail("hex string has an odd number of digits: " + hex);
  std::string bytes;
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    const int hi = HexValue(digits[i]);
    const int lo = HexValue(digits[i + 1]);
    if (hi < 0 || lo < 0) Fail("not a hex string: " + hex);
    bytes += static_cast<char>(hi * 16 + lo);
  }
  return bytes;
}

std::string ReadAll(std::istream& in) {
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot read file [" + path + "]");
  return ReadAll(in);
}

bool IsPrintable(const std::string& s) {
  for (char c : s)
    if (c < 0x20 || c > 0x7e) return false;  // bytes 128..255 are negative chars
  return true;
}

std::string ToHex(const std::string& s) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out = "hex:";
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned c = static_cast<unsigned char>(s[i]);
    out += ' ';
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

// Decimal, or hex after 0x, with an optional sign: "010" is ten, not the
// octal eight a C parser would read.
std::int32_t ParseInteger(const std::string& text, const std::string& name) {
  std::size_t digits = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
  int base = 10;
  if (text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X')) {
    base = 16;
    digits += 2;
  }
  const char* const allowed = base == 16 ? "0123456789abcdefABCDEF" : "0123456789";
  const auto refuse = [&] {
    Fail("argument " + name + " must be a 32-bit Integer, decimal or 0x hex, got [" + text + "]");
  };
  if (digits >= text.size() || text.find_first_not_of(allowed, digits) != std::string::npos) refuse();
  errno = 0;
  const long long value = std::strtoll(text.c_str(), nullptr, base);
  if (errno != 0 || value < INT32_MIN || value > INT32_MAX) refuse();
  return static_cast<std::int32_t>(value);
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
    std::cerr << "plughost: reading " << name << " from standard input; end it with Ctrl-Z and Enter" << std::endl;
#else
    std::cerr << "plughost: reading " << name << " from standard input; end it with Ctrl-D" << std::endl;
#endif
  }
  return ReadAll(std::cin);
}

host::String ParseString(emu::Host& h, const std::string& text, const std::string& name) {
  if (text == "null:") return nullptr;
  if (text == "-") return h.MakeString(ReadStdin(name));
  if (text.rfind("hex:", 0) == 0) return h.MakeString(FromHex(text.substr(4)));
  if (text.rfind("file:", 0) == 0) return h.MakeString(ReadFile(text.substr(5)));
  if (text.rfind("text:", 0) == 0) return h.MakeString(text.substr(5));
  return h.MakeString(text);
}

bool IsGraphics(const emu::Parameter& p) { return p.type == "Graphics"; }

// A parameter the command line gives a word for: the drawing surface
// (--canvas) and the ByRef cells take none.
bool TakesWord(const emu::Parameter& p) { return !p.byRef && !IsGraphics(p); }

// A ByRef Integer is a cell whose value prints after the call; no other
// ByRef parameter can be given (a ByRef String would take no word, yet be
// read from one).
bool GivenOnCommandLine(const emu::Parameter& p) {
  if (p.byRef) return p.kind == emu::Kind::kInteger;
  return p.kind == emu::Kind::kString || p.kind == emu::Kind::kInteger || IsGraphics(p);
}

// Why the runner cannot call a registered method, or "" when it can.
std::string Uncallable(const emu::RegisteredMethod& m) {
  if (!m.declaration) return "the runner cannot read its declaration";
  for (const emu::Parameter& p : m.declaration->parameters)
    if (!GivenOnCommandLine(p))
      return std::string("parameter ") + p.name + " As " + (p.byRef ? "ByRef " : "") + p.type +
             " cannot be given on the command line";
  return "";
}

void ListOne(const emu::RegisteredMethod& m, const char* indent) {
  std::cout << indent << m.declarationText;
  const std::string why = Uncallable(m);
  if (!why.empty()) std::cout << "    [cannot be called here: " << why << "]";
  std::cout << "\n";
}

int List(const emu::Host& h) {
  for (const emu::RegisteredClassExtension& e : h.extensions()) {
    std::cout << "class extension " << e.className << ":\n";
    for (const emu::RegisteredMethod& m : e.methods) ListOne(m, "  ");
  }
  for (const emu::RegisteredMethod& m : h.methods()) ListOne(m, "");
  return 0;
}

// A registered method whose declaration the runner cannot read, found by
// the name its text begins with, for saying why it cannot be called.
const emu::RegisteredMethod* FindUnreadable(const emu::Host& h, const std::string& name) {
  const auto named = [&](const emu::RegisteredMethod& m) {
    return !m.declaration && m.declarationText.rfind(name, 0) == 0 &&
           (m.declarationText.size() == name.size() || m.declarationText[name.size()] == '(' ||
            m.declarationText[name.size()] == ' ');
  };
  for (const emu::RegisteredMethod& m : h.methods())
    if (named(m)) return &m;
  for (const emu::RegisteredClassExtension& e : h.extensions())
    for (const emu::RegisteredMethod& m : e.methods)
      if (named(m)) return &m;
  return nullptr;
}

// The method a call names: a global, CLASS.METHOD for a class extension
// method, or a bare name that only an extension method has. `className` is
// set for an extension method.
const emu::RegisteredMethod* FindMethod(const emu::Host& h, const std::string& name, std::string& className) {
  const std::size_t dot = name.find('.');
  if (dot != std::string::npos) {
    className = name.substr(0, dot);
    return h.FindExtension(className, name.substr(dot + 1));
  }
  if (const emu::RegisteredMethod* global = h.Find(name)) return global;
  for (const emu::RegisteredClassExtension& e : h.extensions())
    if (const emu::RegisteredMethod* m = h.FindExtension(e.className, name)) {
      className = e.className;
      return m;
    }
  return nullptr;
}

// How a String result prints: as hex, as text, or as text when printable.
enum class Print { kAuto, kHex, kText };

// The default for a method: hex for a result of base codes or codon
// numbers, which would print as stray punctuation (codon number 63 is "?"),
// as the sequence plug-in's method rows say. A reversal gives back its
// input's bytes, text or codes, so it prints like any other result.
Print DefaultPrint(const emu::Declaration& d) {
  const runner::MethodProfile* profile = runner::FindProfile(d.name);
  if (d.result != emu::Kind::kString || profile == nullptr) return Print::kAuto;
  return profile->PrintsAsHex() ? Print::kHex : Print::kAuto;
}

// Options between the method name and its arguments.
struct CallOptions {
  std::optional<Print> print;
  bool canvas = false;
  int width = 0;
  int height = 0;
  std::optional<std::string> png;
};

// "200x120" -> 200, 120.
void ParseCanvasSize(const std::string& text, CallOptions& options) {
  const std::size_t x = text.find('x');
  const auto side = [&](const std::string& digits) {
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
      Fail("--canvas wants WIDTHxHEIGHT, e.g. 200x120, got [" + text + "]");
    return std::stoi(digits);
  };
  if (x == std::string::npos) Fail("--canvas wants WIDTHxHEIGHT, e.g. 200x120, got [" + text + "]");
  options.width = side(text.substr(0, x));
  options.height = side(text.substr(x + 1));
  options.canvas = true;
}

// Takes the options off the front of the arguments.
CallOptions TakeOptions(std::vector<std::string>& texts) {
  CallOptions options;
  std::size_t used = 0;
  const auto isOption = [](const std::string& t) {
    return t == "--canvas" || t == "--png" || t == "--hex" || t == "--text";
  };
  while (used < texts.size() && isOption(texts[used])) {
    if (texts[used] == "--hex" || texts[used] == "--text") {
      const Print print = texts[used] == "--hex" ? Print::kHex : Print::kText;
      if (options.print && *options.print != print) Fail("--hex and --text cannot both be given");
      options.print = print;
      ++used;
      continue;
    }
    if (used + 1 >= texts.size()) Fail(texts[used] + " needs a value");
    if (texts[used] == "--canvas") {
      ParseCanvasSize(texts[used + 1], options);
    } else {
      if (texts[used + 1].empty()) Fail("--png needs a file name, got an empty one");
      options.png = texts[used + 1];
    }
    used += 2;
  }
  texts.erase(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(used));
  if (options.png && !options.canvas) Fail("--png needs a --canvas to write");
  return options;
}

int CallMethod(emu::Host& h, const std::string& name, std::vector<std::string> texts) {
  const CallOptions options = TakeOptions(texts);
  std::string className;
  const emu::RegisteredMethod* method = FindMethod(h, name, className);
  if (method == nullptr) method = FindUnreadable(h, name);
  if (method == nullptr) Fail("no method [" + name + "] in this plug-in; try 'list'");
  const std::string why = Uncallable(*method);
  if (!why.empty()) Fail(name + " cannot be called here: " + why + ": " + method->declarationText);
  const emu::Declaration& d = *method->declaration;

  bool takesGraphics = !className.empty();
  for (const emu::Parameter& p : d.parameters) takesGraphics = takesGraphics || IsGraphics(p);
  if (options.canvas && !takesGraphics) Fail("--canvas: " + name + " takes no Graphics object");
  if (options.print && d.result != emu::Kind::kString)
    Fail(std::string(*options.print == Print::kHex ? "--hex" : "--text") + " shapes a String result; " + name +
         (d.resultType.empty() ? " returns nothing" : " returns " + d.resultType));

  host::Object graphics = nullptr;
#ifdef _WIN32
  std::unique_ptr<emu::Canvas> canvas;
  if (options.canvas) {
    auto made = emu::Canvas::Create(options.width, options.height);
    if (auto* error = std::get_if<std::string>(&made)) Fail(*error);
    canvas = std::move(std::get<std::unique_ptr<emu::Canvas>>(made));
    canvas->Fill(0x00FFFFFF);
    graphics = canvas->object();
    h.graphicsDC = &emu::Canvas::DCOf;
  }
#else
  if (options.canvas) Fail("--canvas needs the 32-bit build of plughost");
#endif
  const auto needGraphics = [&](const std::string& what) {
    if (graphics == nullptr) Fail(name + " takes " + what + ": give --canvas WIDTHxHEIGHT");
  };
  if (!className.empty()) {
    if (className != "Graphics") Fail(name + ": no " + className + " object can be made here");
    needGraphics("a Graphics object");
  }

  const auto wanted = static_cast<std::size_t>(std::count_if(d.parameters.begin(), d.parameters.end(), TakesWord));
  if (texts.size() != wanted)
    Fail(name + " takes " + std::to_string(wanted) + " argument(s), got " + std::to_string(texts.size()) +
         "\n  " + method->declarationText);

  bool stdinTaken = false;
  for (std::size_t i = 0, next = 0; i < d.parameters.size(); ++i) {
    const emu::Parameter& p = d.parameters[i];
    if (!TakesWord(p)) continue;
    if (p.kind == emu::Kind::kString && texts[next] == "-") {
      if (stdinTaken) Fail("- (standard input) can stand for one argument only; give " + p.name + " as file:PATH");
      stdinTaken = true;
    }
    ++next;
  }

  std::vector<std::int32_t> refs(d.parameters.size(), 0);
  std::vector<emu::Arg> args;
  std::size_t next = 0;
  for (std::size_t i = 0; i < d.parameters.size(); ++i) {
    const emu::Parameter& p = d.parameters[i];
    if (p.kind == emu::Kind::kInteger && p.byRef) {
      args.push_back(emu::Arg::Ref(&refs[i]));
    } else if (p.kind == emu::Kind::kInteger) {
      args.push_back(emu::Arg::Int(ParseInteger(texts[next++], p.name)));
    } else if (p.kind == emu::Kind::kString) {
      args.push_back(emu::Arg::Str(ParseString(h, texts[next++], p.name)));
    } else {
      needGraphics("a Graphics object (" + p.name + ")");
      args.push_back(emu::Arg::Obj(graphics));
    }
  }

  SetCrashPlace("in " + name);
  const auto outcome = className.empty() ? h.Call(*method, args) : h.Call(*method, args, &graphics);
  if (const auto* error = std::get_if<std::string>(&outcome)) Fail(*error);
  const emu::CallResult& r = std::get<emu::CallResult>(outcome);
  if (r.kind == emu::CallResult::Kind::kInteger) std::cout << r.integer << "\n";
  if (r.kind == emu::CallResult::Kind::kString) {
    const auto text = emu::Host::Text(r.string);
    const Print print = options.print.value_or(DefaultPrint(d));
    if (!text) std::cout << "(null)\n";
    else if (print == Print::kHex || (print == Print::kAuto && !IsPrintable(*text))) std::cout << ToHex(*text) << "\n";
    else std::cout << *text << "\n";
  }
  for (std::size_t i = 0; i < d.parameters.size(); ++i)
    if (d.parameters[i].byRef) std::cout << d.parameters[i].name << "=" << refs[i] << "\n";
#ifdef _WIN32
  if (options.png) {
    const std::string error = canvas->WritePng(*options.png);
    if (!error.empty()) Fail(error);
  }
#endif
  return 0;
}

int Run(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string path = argv[1];
  const std::string command = argv[2];
  g_library = path;
  if (command == "info") {
    if (argc > 3) Fail("info takes nothing more, got [" + std::string(argv[3]) + "]");
    return emu::PrintDllInfo(path, std::cout);
  }
  if (command != "list" && command != "call" && command != "bench")
    Fail("unknown command [" + command + "]\n" + kUsage);
  if (command == "call" && argc < 4) Fail("call needs a method name\n" + std::string(kUsage));
  if (command == "bench") {
    // Its own lean host: the plug-in binds its callbacks once, to whichever
    // host loads it first.
    const std::vector<std::string> options(argv + 3, argv + argc);
    if (options.size() == 1 && (options[0] == "--help" || options[0] == "-h")) {
      std::cout << emu::BenchUsage();
      return 0;
    }
    SetCrashPlace("while being timed");
    return emu::RunBench(path, options);
  }
  if (command == "list" && argc > 3) Fail("list takes nothing more, got [" + std::string(argv[3]) + "]");

  auto opened = emu::Library::Open(path);
  if (auto* error = std::get_if<std::string>(&opened)) Fail(*error);
  emu::Library library = std::move(std::get<emu::Library>(opened));
  emu::Host h;
  SetCrashPlace("in its entry " + std::string(host::kPluginMainName));
  h.Load(library.entry());
  SetCrashPlace("after its entry returned");
  if (h.VersionCalls() == 0) Fail("[" + path + "] did not declare a plug-in version");

  if (command == "list") return List(h);
  return CallMethod(h, argv[3], std::vector<std::string>(argv + 4, argv + argc));
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);  // messages end in "\n", as the output does
#endif
  CatchCrashes();
  try {
    return Run(argc, argv);
  } catch (const Failure& f) {
    std::cerr << "plughost: " << f.message << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "plughost: " << e.what() << "\n";
    return 2;
  }
}
