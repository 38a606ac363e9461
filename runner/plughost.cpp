// plughost: try a plug-in without the host.
//
//   plughost LIBRARY list
//   plughost LIBRARY call METHOD [--hex | --text] [--canvas WIDTHxHEIGHT] [--png FILE] [ARGUMENT...]
//   plughost LIBRARY info
//   plughost LIBRARY bench [OPTION...]
//
// main and the verbs' dispatch; each verb lives in a file of its own.
#include <algorithm>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "emulator/host.h"
#include "emulator/library.h"
#include "runner/bench.h"
#include "runner/call.h"
#include "runner/crash.h"
#include "runner/failure.h"
#include "runner/info.h"
#include "runner/list.h"
#include "runner/output.h"

namespace runner {
namespace {

constexpr const char kUsage[] =
    "usage: plughost LIBRARY list\n"
    "       plughost LIBRARY call METHOD [--hex | --text] [--canvas WIDTHxHEIGHT] [--png FILE] [ARGUMENT...]\n"
    "       plughost LIBRARY info\n"
    "       plughost LIBRARY bench [OPTION...]\n"
    "       plughost LIBRARY VERB --help, plughost LIBRARY call METHOD --help\n"
    "\n"
    "Loads a plug-in, plays the host's part and calls its methods.\n"
    "  list    the methods it declares, one a line\n"
    "  call    calls one method with arguments from the command line and prints what it gives\n"
    "  info    version, size, SHA-256, PE flags, export and imports of a DLL, read without loading it\n"
    "  bench   times its String methods\n"
    "Each verb's --help says more; METHOD --help gives a method's declaration and the forms its\n"
    "arguments take. LIBRARY is a path; a bare file name is the file in the current folder.\n"
    "Any failure prints one line on standard error, beginning \"plughost:\", and exits with status 2.\n";

constexpr const char kInfoUsage[] =
    "usage: plughost LIBRARY info\n"
    "\n"
    "Prints what the DLL at LIBRARY is, read from its file without loading it: its version, size,\n"
    "SHA-256, PE flags and minimum Windows version, its export and its imports.\n";


// A verb's words: the library path and what follows the verb.
struct Command {
  std::string path;
  std::string verb;
  std::vector<std::string> words;
};

// Loads the plug-in and runs its entry, then hands the host to `use`.
template <class Use>
int WithPlugin(const std::string& path, Use use) {
  SetCrashLine("plughost: the library [" + path + "] crashed while being loaded, in the loader");
  LoadInChildFirst(path);
  auto opened = emu::Library::Open(path);
  if (auto* error = std::get_if<std::string>(&opened)) Fail(*error);
  emu::Library library = std::move(std::get<emu::Library>(opened));
  emu::Host h;
  SetCrashLine("plughost: the plug-in [" + path + "] crashed in its entry " + host::kPluginMainName);
  h.Load(library.entry());
  SetCrashLine("plughost: the plug-in [" + path + "] crashed after its entry returned");
  if (h.VersionCalls() == 0) Fail("[" + path + "] did not declare a plug-in version");
  return use(h);
}

void NothingMore(const Command& c) {
  if (!c.words.empty())
    Fail(c.verb + " takes nothing more, got " + Shown(c.words[0]) + TryOn(c.path, c.verb + " --help"));
}

int List(const Command& c) {
  if (!c.words.empty() && IsHelp(c.words[0])) return std::cout << kListUsage, 0;
  NothingMore(c);
  return WithPlugin(c.path, [](emu::Host& h) { return ListMethods(h); });
}

int Call(const Command& c) {
  if (c.words.empty()) Fail("call needs a method name" + TryOn(c.path, "list") + " for the methods");
  if (IsHelp(c.words[0])) return std::cout << CallUsage(), 0;
  return WithPlugin(c.path, [&](emu::Host& h) { return RunCall(h, c.path, c.words); });
}

int Info(const Command& c) {
  if (!c.words.empty() && IsHelp(c.words[0])) return std::cout << kInfoUsage, 0;
  NothingMore(c);
  SetCrashLine("plughost: crashed while reading [" + c.path + "]");
  return emu::PrintDllInfo(c.path, std::cout);
}

int Bench(const Command& c) {
  if (std::any_of(c.words.begin(), c.words.end(), IsHelp)) return std::cout << emu::BenchUsage(), 0;
  // Its own lean host: the plug-in binds its callbacks once, to whichever
  // host loads it first.
  SetCrashLine("plughost: the library [" + c.path + "] crashed while being loaded, in the loader");
  LoadInChildFirst(c.path);
  SetCrashLine("plughost: the plug-in [" + c.path + "] crashed while being timed");
  return emu::RunBench(c.path, c.words);
}

struct Verb {
  const char* name;
  int (*run)(const Command&);
};

constexpr Verb kVerbs[] = {{"list", List}, {"call", Call}, {"info", Info}, {"bench", Bench}};

int Run(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && IsHelp(args[0])) return std::cout << kUsage, 0;
  if (args.empty()) Fail("no library given" + Try("--help"));
  if (args[0].size() > 1 && args[0][0] == '-')
    Fail("unknown option " + Shown(args[0]) + " (a library whose name begins with - is ./" + args[0] + ")" +
         Try("--help"));
  if (args.size() < 2) Fail("no command after the library " + Shown(args[0]) + Try("--help"));
  if (IsHelp(args[1])) return std::cout << kUsage, 0;
  if (args[1] == kLoadOnlyVerb) {
    // The child of LoadInChildFirst: a crash says its line; anything else, even a refusal, is left to the parent.
    SetCrashLine("plughost: the library [" + args[0] + "] crashed while being loaded, in the loader");
    emu::Library::Open(args[0]);
    return kLoadCameBack;
  }
  for (const Verb& verb : kVerbs)
    if (args[1] == verb.name) return verb.run(Command{args[0], args[1], {args.begin() + 2, args.end()}});
  Fail("unknown command " + Shown(args[1]) + Try("--help"));
}

}  // namespace
}  // namespace runner

int main(int argc, char** argv) {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);  // messages end in "\n", as the output does
#endif
  runner::GuardStandardStreams();
  runner::CatchCrashes();
  std::string message;
  try {
    const int status = runner::Run(argc, argv);
    runner::CheckOutput();
    return status;
  } catch (const runner::Failure& f) {
    message = f.message;
  } catch (const std::bad_alloc&) {
    message = "out of memory";
  } catch (const std::exception& e) {
    message = e.what();
  }
  std::cout.flush();
  std::cerr << "plughost: " << runner::OneLine(message) << "\n";
  return 2;
}
