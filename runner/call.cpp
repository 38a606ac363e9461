/*
 * Carries out one method call given as command-line words, and prints what comes back. RunCall
 * finds the method, takes the options that follow its name, refuses those that do not fit, turns
 * the remaining words into arguments, makes the call and prints the result and then the ByRef
 * values. CallTimeout reads the same words through the same option parser but needs no host.
 * Errors leave through Fail, and the code after a Fail relies on its not returning.
 */
#include "runner/call.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <memory>
#include <optional>

#include "emulator/canvas.h"
#include "emulator/library.h"
#include "runner/call_input.h"
#include "runner/failure.h"
#include "runner/list.h"
#include "runner/plugin_profile.h"
#include "runner/supervise.h"

namespace runner {

// The canvas side, the input limit and the default timeout come from the constants the code uses,
// so the text follows them; the cast would drop a fraction of a second from the default.
std::string CallUsage() {
  return "usage: plughost LIBRARY " + std::string(kCallSynopsis) +
         "\n"
         "       plughost LIBRARY call METHOD --help   (its declaration and the forms its arguments take)\n"
         "\n"
         "METHOD is a global method, or a class extension method as CLASS.METHOD (Graphics.InvertRect);\n"
         "a bare name that no global method has is looked up among the extension methods too.\n"
         "Options come right after METHOD, before the arguments, each at most once:\n"
         "  --hex, --text           print a String result as hex: and its bytes, or as its bytes\n"
         "  --canvas WIDTHxHEIGHT   a white drawing surface, 1 to " +
         std::to_string(emu::Canvas::kMaxSide) +
         " pixels a side, passed for every\n"
         "                          Graphics parameter and as the object of a Graphics extension method\n"
         "                          (32-bit build only)\n"
         "  --png FILE              writes that surface as a PNG after the call\n"
         "  --timeout SECONDS       ends a plug-in that has not finished by then and says so, 0 for\n"
         "                          no limit (default " + std::to_string(static_cast<int>(kDefaultTimeout)) + ")\n"
         "\n"
         "String arguments:  TEXT | hex:HEX | file:PATH | - (standard input, one argument at most) |\n"
         "                   null: (a null handle); text:TEXT passes TEXT as it stands, even if it looks\n"
         "                   like one of the others or an option. file: and - read at most " +
         kInputLimitText +
         ",\n"
         "                   and pass the bytes exactly; text from the command line comes as the system\n"
         "                   passes it on (under Wine, in the Windows code page).\n"
         "Integer arguments: decimal (010 is ten), or hex as 0x..., with an optional sign, within 32 bits.\n"
         "ByRef Integer parameters take no argument; their values print as NAME=VALUE after the call.\n"
         "A String result prints as text when it is printable, otherwise as hex: and its bytes; one that\n"
         "the runner knows to hold base codes or codon numbers prints as hex: (METHOD --help says which).\n";
}

namespace {

// How a String result prints: as hex, as text, or as text when printable.
enum class Print { kAuto, kHex, kText };

// Options between the method name and its arguments.
struct CallOptions {
  // Once this is set, the words after the help option have not been looked at.
  bool help = false;
  // Empty leaves the choice to DefaultPrint; the options themselves only ever set kHex or kText.
  std::optional<Print> print;
  std::optional<std::pair<int, int>> canvas;  // width, height
  std::optional<std::string> png;
  std::optional<double> timeout;
};

// What a call is about: the method, with the class of an extension method,
// and the end of its usage errors.
struct Target {
  // The name as typed: a bare extension method name stays bare here, and className says whose it
  // is.
  std::string name;
  // Points into the host's own records, so it is good only while those stay where they are.
  const emu::RegisteredMethod* method = nullptr;
  std::string className;  // set for an extension method
  std::string hint;       // "; try 'plughost LIBRARY call METHOD --help'"
};


// A word that may be an option out of place or misspelt: "--" and a letter.
bool LooksLikeOption(const std::string& word) {
  // The letter matters: "--5" and "-5" are not taken for options, and neither is "--" alone.
  return IsHelp(word) ||
         (word.size() > 2 && word.compare(0, 2, "--") == 0 && std::isalpha(static_cast<unsigned char>(word[2])));
}

// One side of --canvas: 1 to Canvas::kMaxSide, decimal digits only.
int CanvasSide(const std::string& digits, const std::string& whole, const std::string& hint) {
  const auto refuse = [&] {
    Fail("--canvas wants WIDTHxHEIGHT, each side 1 to " + std::to_string(emu::Canvas::kMaxSide) +
         " pixels, e.g. 200x120, got " + Shown(whole) + hint);
  };
  // Signs and blanks are refused here too, as in "200x-5".
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) refuse();
  long long side = 0;
  for (const char c : digits) {
    side = side * 10 + (c - '0');
    // Tested at each digit, so a very long number is refused before it can overflow.
    if (side > emu::Canvas::kMaxSide) refuse();
  }
  if (side < 1) refuse();
  return static_cast<int>(side);
}

// Keep this list in step with TakeOptions. OptionValue uses it to refuse "--png --hex", while a
// word that is not listed, such as "--hexx", passes as a file name.
bool IsOption(const std::string& word) {
  return IsHelp(word) || word == "--hex" || word == "--text" || word == "--canvas" || word == "--png" ||
         word == "--timeout";
}

// The value after an option that takes one; never another option (a file
// named like one is ./--hex).
const std::string& OptionValue(const std::vector<std::string>& words, std::size_t at, const std::string& hint) {
  if (at + 1 >= words.size()) Fail(words[at] + " needs a value" + hint);
  const std::string& value = words[at + 1];
  if (IsOption(value)) Fail(words[at] + " needs a value, got the option " + Shown(value) + hint);
  return value;
}

// Takes the options off the front of the words after the method name;
// `used` is set to the number of words they took.
CallOptions TakeOptions(const std::vector<std::string>& words, std::size_t& used, const std::string& hint) {
  // words[0] is the method name, so the count starts at 1 and includes it. For "M --hex --timeout
  // 5 abc" it goes from 1 to 2 to 4, and words[4] is the first argument.
  CallOptions options;
  used = 1;
  const auto once = [&](bool given) {
    if (given) Fail(words[used] + " is given twice" + hint);
  };
  while (used < words.size()) {
    const std::string& word = words[used];
    // Help ends the parsing at once: later words are not checked, and the rule that --png needs
    // --canvas is not applied.
    if (IsHelp(word)) {
      options.help = true;
      return options;
    }
    if (word == "--hex" || word == "--text") {
      const Print print = word == "--hex" ? Print::kHex : Print::kText;
      // An empty optional equals no value, so this catches only the same option given again; the
      // line below catches the other one of the pair.
      once(options.print == print);
      if (options.print) Fail("--hex and --text cannot both be given" + hint);
      options.print = print;
      ++used;
    } else if (word == "--canvas") {
      once(options.canvas.has_value());
      const std::string& size = OptionValue(words, used, hint);
      const std::size_t x = size.find('x');
      // Without an "x" there are no sides to read, and the empty string is passed just to raise
      // the usual error. With two, as in "10x20x30", the second side is "20x30" and is refused for
      // its letter.
      if (x == std::string::npos) CanvasSide("", size, hint);
      options.canvas = {CanvasSide(size.substr(0, x), size, hint), CanvasSide(size.substr(x + 1), size, hint)};
      used += 2;
    } else if (word == "--png") {
      once(options.png.has_value());
      const std::string& file = OptionValue(words, used, hint);
      if (file.empty()) Fail("--png needs a file name, got an empty one" + hint);
      // Refused while the options are read, so a name that stands for a device is reported before
      // the method is called and not when the picture is due.
      if (const std::string device = emu::ReservedDeviceName(file); !device.empty())
        Fail("--png: " + Shown(file) + " is " + emu::DeviceKind(device) + hint);
      options.png = file;
      used += 2;
    } else if (word == "--timeout") {
      once(options.timeout.has_value());
      options.timeout = ParseSeconds(OptionValue(words, used, hint), "--timeout", hint);
      used += 2;
    } else {
      // The first word that is no known option starts the arguments, even if it begins with "--";
      // a misspelt option therefore shows up later, in CheckWords or IntegerArgument.
      break;
    }
  }
  // Checked after the loop, so that --png may come before --canvas.
  if (options.png && !options.canvas) Fail("--png needs a --canvas to write" + hint);
  return options;
}

// A registered method whose declaration the runner cannot read, found by
// the name its text begins with, for saying why it cannot be called: a
// global or an extension method, or with a class name one of that class's.
const emu::RegisteredMethod* FindUnreadable(const emu::Host& h, const std::string& name,
                                            const std::string& className) {
  // The name must end where the text ends, or at a bracket or a space; otherwise "Rev" would match
  // a declaration that begins with "Reverse(".
  const auto named = [&](const emu::RegisteredMethod& m) {
    const std::string& text = m.declarationText;
    return !m.declaration && text.rfind(name, 0) == 0 &&
           (text.size() == name.size() || text[name.size()] == '(' || text[name.size()] == ' ');
  };
  if (className.empty())
    for (const emu::RegisteredMethod& m : h.methods())
      if (named(m)) return &m;
  for (const emu::RegisteredClassExtension& e : h.extensions())
    if (className.empty() || e.className == className)
      for (const emu::RegisteredMethod& m : e.methods)
        if (named(m)) return &m;
  return nullptr;
}

// The method a call names: a global, CLASS.METHOD for a class extension
// method, or a bare name that only an extension method has.
Target FindTarget(const emu::Host& h, const std::string& path, const std::string& name) {
  Target t;
  t.name = name;
  t.hint = TryOn(path, "call " + name + " --help");
  // Splits at the first dot: "Graphics.InvertRect" becomes the class Graphics and the method
  // InvertRect. A name with a dot is not looked up among the global methods that can be read.
  const std::size_t dot = name.find('.');
  std::string method = name;
  if (dot != std::string::npos) {
    t.className = name.substr(0, dot);
    method = name.substr(dot + 1);
    t.method = h.FindExtension(t.className, method);
  } else if ((t.method = h.Find(name)) == nullptr) {
    // When several classes have a method of this name, the first in the host's order is taken;
    // CLASS.METHOD picks another.
    for (const emu::RegisteredClassExtension& e : h.extensions())
      if ((t.method = h.FindExtension(e.className, name)) != nullptr) {
        t.className = e.className;
        break;
      }
  }
  // A method found this way has no declaration. That is why RunCall and PrintMethodHelp ask
  // Uncallable before they dereference it.
  if (t.method == nullptr) t.method = FindUnreadable(h, method, t.className);
  if (t.method == nullptr) Fail("no method " + Shown(name) + " in this plug-in" + TryOn(path, "list"));
  return t;
}

// An extension method counts whatever its class, since it needs an object to be called on;
// CheckOptions then refuses classes other than Graphics.
bool TakesGraphics(const Target& t) {
  const auto& parameters = t.method->declaration->parameters;
  return !t.className.empty() || std::any_of(parameters.begin(), parameters.end(), IsGraphics);
}

// How a String result prints by default: hex for one the plug-in's profile
// says holds base codes or codon numbers, which would print as stray
// punctuation (codon number 63 is "?").
Print DefaultPrint(const emu::Declaration& d) {
  // The profile is found by the declared name alone, and a method without one prints as kAuto.
  const MethodProfile* profile = FindProfile(d.name);
  if (d.result != emu::Kind::kString || profile == nullptr) return Print::kAuto;
  return profile->PrintsAsHex() ? Print::kHex : Print::kAuto;
}

// Options that do not fit the method are refused, not ignored.
void CheckOptions(const Target& t, const CallOptions& options) {
  // Expects a method with a declaration, so the Uncallable test must come first.
  const emu::Declaration& d = *t.method->declaration;
  if (options.canvas && !TakesGraphics(t)) Fail("--canvas: " + t.name + " takes no Graphics object" + t.hint);
  if (options.print && d.result != emu::Kind::kString)
    Fail(std::string(*options.print == Print::kHex ? "--hex" : "--text") + " shapes a String result; " + t.name +
         (d.resultType.empty() ? " returns nothing" : " returns " + d.resultType) + t.hint);
#ifndef _WIN32
  if (options.canvas) Fail("--canvas needs the 32-bit build of plughost" + t.hint);
#endif
  // This comes before the demand for a canvas, or the user would be told to give one for a class
  // that a canvas cannot serve.
  if (!t.className.empty() && t.className != "Graphics")
    Fail(t.name + ": no " + t.className + " object can be made here" + t.hint);
  // From here on only a missing canvas is left to report: first for the object of an extension
  // method, then for a parameter.
  if (options.canvas) return;
  if (!t.className.empty()) Fail(t.name + " takes a Graphics object: give --canvas WIDTHxHEIGHT" + t.hint);
  for (const emu::Parameter& p : d.parameters)
    if (IsGraphics(p)) Fail(t.name + " takes a Graphics object (" + p.name + "): give --canvas WIDTHxHEIGHT" + t.hint);
}

// The number of words the method takes, and one standard input at most.
void CheckWords(const Target& t, const std::vector<std::string>& words) {
  const auto& parameters = t.method->declaration->parameters;
  // Only parameters that take a word are counted; Graphics and ByRef Integer parameters get their
  // arguments from the runner.
  const auto wanted = static_cast<std::size_t>(std::count_if(parameters.begin(), parameters.end(), TakesWord));
  if (words.size() != wanted) {
    // Looked for only when the count is wrong. With the right count, a String argument such as
    // "--foo" is passed on as text.
    const auto option = std::find_if(words.begin(), words.end(), LooksLikeOption);
    std::string message =
        t.name + " takes " + std::to_string(wanted) + " argument(s), got " + std::to_string(words.size());
    if (option != words.end())
      message += "; " + Shown(*option) +
                 " looks like a misplaced or misspelt option (options come right after the method name)";
    Fail(message + t.hint);
  }
  bool stdinTaken = false;
  // Counts words, not parameters; the test above keeps it within the list.
  std::size_t next = 0;
  for (const emu::Parameter& p : parameters) {
    if (!TakesWord(p)) continue;
    if (p.kind == emu::Kind::kString && words[next] == "-") {
      if (stdinTaken)
        Fail("- (standard input) can stand for one argument only; give " + p.name + " as file:PATH" + t.hint);
      stdinTaken = true;
    }
    ++next;
  }
}

// The drawing surface of --canvas: a white canvas, its DC answered to the plug-in.
struct Surface {
#ifdef _WIN32
  // Owns the surface whose object the plug-in is given, so it has to live until the call is over
  // and the PNG is written.
  std::unique_ptr<emu::Canvas> canvas;
#endif
  host::Object object = nullptr;
};

Surface MakeSurface(emu::Host& h, const CallOptions& options) {
  Surface surface;
#ifdef _WIN32
  if (!options.canvas) return surface;
  // Create answers with either a canvas or the text of an error.
  auto made = emu::Canvas::Create(options.canvas->first, options.canvas->second);
  if (auto* error = std::get_if<std::string>(&made)) Fail("--canvas: " + *error);
  surface.canvas = std::move(std::get<std::unique_ptr<emu::Canvas>>(made));
  surface.canvas->Fill(0x00FFFFFF);
  surface.object = surface.canvas->object();
  // Set before the call, so that the plug-in can ask for the drawing context of the object it
  // receives.
  h.graphicsDC = &emu::Canvas::DCOf;
#else
  (void)h;
  (void)options;
#endif
  return surface;
}

// An Integer argument; a word refused that looks like an option is named so.
std::int32_t IntegerArgument(const std::string& word, const std::string& name) {
  // The failure is caught by reference and thrown on with a bare throw, so the added words travel
  // with it.
  try {
    return ParseInteger(word, name);
  } catch (Failure& f) {
    if (LooksLikeOption(word)) f.message += ", which looks like a misplaced or misspelt option";
    throw;
  }
}

// One argument a parameter, in order; `refs` holds the ByRef cells.
std::vector<emu::Arg> MakeArguments(emu::Host& h, const emu::Declaration& d, const std::vector<std::string>& words,
                                    host::Object graphics, std::vector<std::int32_t>& refs) {
  // Sized once, before the address of a cell is taken: growing the vector later would leave the
  // Ref arguments pointing at freed memory. The caller must keep it unchanged until the values are
  // printed.
  refs.assign(d.parameters.size(), 0);
  std::vector<emu::Arg> args;
  std::size_t next = 0;
  for (std::size_t i = 0; i < d.parameters.size(); ++i) {
    const emu::Parameter& p = d.parameters[i];
    // ByRef is tested first because such an Integer uses up no word. For a String, a ByRef Integer
    // and an Integer with the words "ACGT" and "5", the arguments are the text, a pointer to
    // refs[1] and 5, and next ends at 2.
    if (p.kind == emu::Kind::kInteger && p.byRef) args.push_back(emu::Arg::Ref(&refs[i]));
    else if (p.kind == emu::Kind::kInteger) args.push_back(emu::Arg::Int(IntegerArgument(words[next++], p.name)));
    else if (p.kind == emu::Kind::kString) args.push_back(emu::Arg::Str(ParseString(h, words[next++], p.name)));
    else args.push_back(emu::Arg::Obj(graphics));
  }
  return args;
}

// Tabs and line breaks count as unprintable, so text of several lines prints as hex unless --text
// is given. An empty string is printable and gives an empty line.
bool IsPrintable(const std::string& s) {
  for (char c : s)
    if (c < 0x20 || c > 0x7e) return false;  // bytes 128..255 are negative chars
  return true;
}

// "AC" gives "hex: 41 43", and an empty string just "hex:". The byte is made unsigned first, since
// a negative char would index before the digits.
std::string ToHex(const std::string& s) {
  std::string out = "hex:";
  for (const char c : s) {
    const auto byte = static_cast<unsigned char>(c);
    out += ' ';
    out += "0123456789ABCDEF"[byte >> 4];
    out += "0123456789ABCDEF"[byte & 15];
  }
  return out;
}

void PrintResult(const emu::CallResult& r, const emu::Declaration& d, const std::vector<std::int32_t>& refs,
                 const CallOptions& options) {
  if (r.kind == emu::CallResult::Kind::kInteger) std::cout << r.integer << "\n";
  if (r.kind == emu::CallResult::Kind::kString) {
    const auto text = emu::Host::Text(r.string);
    // An option given by the user overrides the profile. With kText the bytes go out as they are,
    // printable or not.
    const Print print = options.print.value_or(DefaultPrint(d));
    if (!text) std::cout << "(null)\n";
    else if (print == Print::kHex || (print == Print::kAuto && !IsPrintable(*text))) std::cout << ToHex(*text) << "\n";
    else std::cout << *text << "\n";
  }
  // refs has one cell for each parameter, used or not, so the same index serves both lists.
  for (std::size_t i = 0; i < d.parameters.size(); ++i)
    if (d.parameters[i].byRef) std::cout << d.parameters[i].name << "=" << refs[i] << "\n";
}

// What a parameter's word is, for METHOD --help.
std::string FormOf(const emu::Parameter& p) {
  // The order counts: Graphics and ByRef are ruled out first, and what is left after Integer is
  // described as a String.
  if (IsGraphics(p)) return "Graphics: takes no argument; the surface --canvas WIDTHxHEIGHT makes";
  if (p.byRef) return "ByRef Integer: takes no argument; prints as " + p.name + "=VALUE after the call";
  if (p.kind == emu::Kind::kInteger) return "Integer: decimal or 0x hex, with an optional sign, within 32 bits";
  return "String: TEXT, hex:HEX, file:PATH, - (standard input), null: or text:TEXT";
}

std::string ResultForm(const emu::Declaration& d) {
  if (d.result == emu::Kind::kNone) return "none";
  if (d.result == emu::Kind::kInteger) return "Integer: prints as a number";
  if (d.result != emu::Kind::kString) return d.resultType;
  if (DefaultPrint(d) == Print::kHex) return "String: base codes or codon numbers, printed as hex: and its bytes";
  return "String: printed as text when it is printable, otherwise as hex: and its bytes";
}

// METHOD --help: the declaration, the command line it takes and each
// argument's form.
void PrintMethodHelp(const Target& t) {
  // Printed before the test below, so that the declaration is shown even for a method that cannot
  // be called.
  std::cout << t.method->declarationText << "\n";
  const std::string why = Uncallable(*t.method);
  if (!why.empty()) {
    std::cout << "cannot be called here: " << why << "\n";
    return;
  }
  const emu::Declaration& d = *t.method->declaration;
  std::string line = "usage: plughost LIBRARY call " + t.name;
  if (d.result == emu::Kind::kString) line += " [--hex | --text]";
  if (TakesGraphics(t)) line += " --canvas WIDTHxHEIGHT [--png FILE]";
  for (const emu::Parameter& p : d.parameters)
    if (TakesWord(p)) line += " " + p.name;
  std::cout << line << "\n";
  // "(self)" has six letters as well, so the padding in row never falls below two blanks and its
  // unsigned subtraction cannot wrap.
  std::size_t width = 6;  // "result"
  for (const emu::Parameter& p : d.parameters) width = std::max(width, p.name.size());
  const auto row = [&](const std::string& name, const std::string& form) {
    std::cout << "  " << name << std::string(width - name.size() + 2, ' ') << form << "\n";
  };
  if (!t.className.empty()) row("(self)", t.className + ": the surface --canvas WIDTHxHEIGHT makes");
  for (const emu::Parameter& p : d.parameters) row(p.name, FormOf(p));
  row("result", ResultForm(d));
  std::cout << "file: and - read at most " << kInputLimitText << "; - stands for one argument at most.\n";
}

}  // namespace

// Parses every option, not just --timeout, so a bad one fails here as it would in RunCall. Whether
// the method exists is not checked. In "M --help --timeout 5" the parsing stops at the help option
// and the default is returned. The list of words must not be empty.
double CallTimeout(const std::string& path, const std::vector<std::string>& words) {
  if (words.at(0).empty()) Fail("call needs a method name, got an empty one" + TryOn(path, "list"));
  if (LooksLikeOption(words[0]))
    Fail("call needs a method name before its options, got " + Shown(words[0]) + TryOn(path, "call --help"));
  std::size_t used = 0;
  return TakeOptions(words, used, TryOn(path, "call " + words[0] + " --help")).timeout.value_or(kDefaultTimeout);
}

int RunCall(emu::Host& h, const std::string& path, const std::vector<std::string>& words) {
  if (LooksLikeOption(words.at(0)))
    Fail("call needs a method name before its options, got " + Shown(words[0]) + TryOn(path, "call --help"));
  const Target t = FindTarget(h, path, words.at(0));
  std::size_t used = 0;
  const CallOptions options = TakeOptions(words, used, t.hint);
  // Help comes before the checks on fit and word count, so it works without arguments and for a
  // method that cannot be called.
  if (options.help) {
    PrintMethodHelp(t);
    return 0;
  }
  const std::string why = Uncallable(*t.method);
  if (!why.empty()) Fail(t.name + " cannot be called here: " + why + ": " + t.method->declarationText);
  CheckOptions(t, options);
  const std::vector<std::string> arguments(words.begin() + static_cast<std::ptrdiff_t>(used), words.end());
  CheckWords(t, arguments);

  const emu::Declaration& d = *t.method->declaration;
  // Stays in scope to the end of the function, as the arguments and the PNG both depend on its
  // canvas.
  Surface surface = MakeSurface(h, options);
  std::vector<std::int32_t> refs;
  std::vector<emu::Arg> args;
  // (file: and - may wait, on a FIFO without a writer: within the time limit)
  SetStage("the runner", "while reading the arguments of " + t.name);
  try {
    args = MakeArguments(h, d, arguments, surface.object, refs);
  } catch (Failure& f) {
    // The hint is added here once, for every argument parser that fails.
    f.message += t.hint;
    throw;
  }
  // The call's own copy: a plug-in that registers methods again from
  // inside the method leaves the host's records moved.
  const emu::RegisteredMethod method = *t.method;
  SetStage("the plug-in [" + path + "]", "in " + t.name);
  // An extension method also gets the address of the surface's object, as the object it is called
  // on.
  const auto outcome = t.className.empty() ? h.Call(method, args) : h.Call(method, args, &surface.object);
  if (const auto* error = std::get_if<std::string>(&outcome)) Fail(*error);
  SetStage("the plug-in [" + path + "]", "after " + t.name + " returned");
  // Uses the copy's declaration, because d refers to the host's record, which the call may have
  // moved.
  PrintResult(std::get<emu::CallResult>(outcome), *method.declaration, refs, options);
#ifdef _WIN32
  if (options.png) {
    // TakeOptions allows --png only with --canvas, so the canvas exists here. The result is
    // already printed, so a failed write does not lose it.
    const std::string error = surface.canvas->WritePng(*options.png);
    if (!error.empty()) Fail("--png: " + error);
  }
#endif
  return 0;
}

}  // namespace runner
