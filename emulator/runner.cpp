// plughost: try a plug-in without the host.
//
//   plughost LIBRARY list
//   plughost LIBRARY call METHOD [ARGUMENT...]
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "emulator/host.h"
#include "emulator/library.h"

namespace {

constexpr const char kUsage[] =
    "usage: plughost LIBRARY list\n"
    "       plughost LIBRARY call METHOD [ARGUMENT...]\n"
    "\n"
    "String arguments:  TEXT | hex:HEX | file:PATH | - (standard input) | null: (a null handle)\n"
    "                   text:TEXT passes TEXT as it stands, even if it looks like one of the others.\n"
    "Integer arguments: decimal, or hex as 0x...\n"
    "ByRef Integer parameters take no argument; their values print as NAME=VALUE after the call.\n"
    "A String result prints as text when it is printable, otherwise as hex: followed by its bytes.\n";

// What Fail throws. It is not a std::exception, so main catches it separately; either way the
// message goes to standard error and the exit code is 2.
struct Failure {
  std::string message;
};

[[noreturn]] void Fail(const std::string& message) { throw Failure{message}; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Separators are dropped before the digits are paired, so "4 1:42" becomes 4142 and gives "AB". An
// empty text gives an empty string.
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

// Line breaks and tabs count as unprintable, so a text of several lines is shown as hex. An empty
// string is printable.
bool IsPrintable(const std::string& s) {
  for (char c : s)
    if (c < 0x20 || c > 0x7e) return false;  // bytes 128..255 are negative chars
  return true;
}

std::string ToHex(const std::string& s) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out = "hex:";
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Taken as unsigned first, because a negative char would index outside kDigits. The byte E9
    // splits into 14 and 9 and prints as " E9"; FromHex skips the blanks, so the output can be
    // given back as an argument.
    const unsigned c = static_cast<unsigned char>(s[i]);
    out += ' ';
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

std::int32_t ParseInteger(const std::string& text, const std::string& name) {
  // strtoll sets errno on overflow but never clears it, so an older error would look like a bad
  // number.
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 0);
  // The end pointer must have reached the terminator, which refuses "12x". 2147483648 fits a long
  // long and is stopped by the range test instead.
  if (text.empty() || end == nullptr || *end != '\0' || errno != 0 || value < INT32_MIN || value > INT32_MAX)
    Fail("argument " + name + " must be a 32-bit Integer, got [" + text + "]");
  return static_cast<std::int32_t>(value);
}

// "null:" and "-" must be the whole text, while the other forms match as a prefix at position 0.
// "text:-" therefore passes a plain "-", and "null:x" is passed as it stands.
host::String ParseString(emu::Host& h, const std::string& text) {
  if (text == "null:") return nullptr;
  if (text == "-") return h.MakeString(ReadAll(std::cin));
  if (text.rfind("hex:", 0) == 0) return h.MakeString(FromHex(text.substr(4)));
  if (text.rfind("file:", 0) == 0) return h.MakeString(ReadFile(text.substr(5)));
  if (text.rfind("text:", 0) == 0) return h.MakeString(text.substr(5));
  return h.MakeString(text);
}

// Prints each declaration as the plug-in registered it, so one that cannot be parsed is still
// listed, though CallMethod refuses it.
int List(const emu::Host& h) {
  for (const emu::RegisteredClassExtension& e : h.extensions()) {
    std::cout << "class extension " << e.className << ":\n";
    for (const emu::RegisteredMethod& m : e.methods) std::cout << "  " << m.declarationText << "\n";
  }
  for (const emu::RegisteredMethod& m : h.methods()) std::cout << m.declarationText << "\n";
  return 0;
}

int CallMethod(emu::Host& h, const std::string& name, const std::vector<std::string>& texts) {
  const emu::RegisteredMethod* method = h.Find(name);
  if (method == nullptr) Fail("no method [" + name + "] in this plug-in; try 'list'");
  if (!method->declaration) Fail("cannot parse the declaration [" + method->declarationText + "]");
  const emu::Declaration& d = *method->declaration;

  std::size_t wanted = 0;
  // ByRef parameters are left out of the count: with one Integer, one ByRef Integer and one
  // String, two arguments are wanted.
  for (const emu::Parameter& p : d.parameters) wanted += p.byRef ? 0 : 1;
  if (texts.size() != wanted)
    Fail(name + " takes " + std::to_string(wanted) + " argument(s), got " + std::to_string(texts.size()) +
         "\n  " + method->declarationText);

  // One slot per parameter, sized up front because args keeps addresses into it and growing it
  // would leave them dangling. Slots of by-value parameters go unused, so the same index serves
  // here and when printing. Each ByRef Integer starts at 0.
  std::vector<std::int32_t> refs(d.parameters.size(), 0);
  std::vector<emu::Arg> args;
  std::size_t next = 0;
  for (std::size_t i = 0; i < d.parameters.size(); ++i) {
    const emu::Parameter& p = d.parameters[i];
    if (p.type == "Integer" && p.byRef) {
      // Takes no text, so next stays where it is while i moves on.
      args.push_back(emu::Arg::Ref(&refs[i]));
    } else if (p.type == "Integer") {
      args.push_back(emu::Arg::Int(ParseInteger(texts[next++], p.name)));
    } else if (p.type == "String") {
      args.push_back(emu::Arg::Str(ParseString(h, texts[next++])));
    } else {
      Fail(name + ": parameter " + p.name + " As " + p.type + " cannot be given on the command line");
    }
  }

  const auto outcome = h.Call(*method, args);
  if (const auto* error = std::get_if<std::string>(&outcome)) Fail(*error);
  const emu::CallResult& r = std::get<emu::CallResult>(outcome);
  if (r.kind == emu::CallResult::Kind::kInteger) std::cout << r.integer << "\n";
  if (r.kind == emu::CallResult::Kind::kString) {
    const auto text = emu::Host::Text(r.string);
    // A null handle is told apart from an empty string, which prints as an empty line.
    if (!text) std::cout << "(null)\n";
    else std::cout << (IsPrintable(*text) ? *text : ToHex(*text)) << "\n";
  }
  for (std::size_t i = 0; i < d.parameters.size(); ++i)
    if (d.parameters[i].byRef) std::cout << d.parameters[i].name << "=" << refs[i] << "\n";
  return 0;
}

int Run(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string path = argv[1];
  const std::string command = argv[2];
  if (command != "list" && command != "call") Fail("unknown command [" + command + "]\n" + kUsage);
  // This check also guards the end of Run, where argv + 4 must not pass argv + argc; with exactly
  // four entries the method gets no arguments.
  if (command == "call" && argc < 4) Fail("call needs a method name\n" + std::string(kUsage));

  auto opened = emu::Library::Open(path);
  if (auto* error = std::get_if<std::string>(&opened)) Fail(*error);
  // Declared before the host, so it is destroyed after it and the plug-in's code stays loaded for
  // the host's whole life.
  emu::Library library = std::move(std::get<emu::Library>(opened));
  emu::Host h;
  h.Load(library.entry());
  // Exporting the entry point is not enough: a library whose entry never declares a version is
  // refused before anything is listed or called.
  if (h.VersionCalls() == 0) Fail("[" + path + "] did not declare a plug-in version");

  if (command == "list") return List(h);
  return CallMethod(h, argv[3], std::vector<std::string>(argv + 4, argv + argc));
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // In text mode Windows would write each "\n" as two bytes and alter line ends read for a "-"
  // argument, so both streams are switched before any use.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stdin), _O_BINARY);
#endif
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
