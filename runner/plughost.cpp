// plughost: try a plug-in without the host (Usage() below says how).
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

#include "pe/source.h"
#endif

#include "emulator/host.h"
#include "emulator/library.h"
#include "runner/bench.h"
#include "runner/call.h"
#include "runner/failure.h"
#include "runner/info.h"
#include "runner/list.h"
#include "runner/output.h"
#include "runner/supervise.h"

namespace runner {
namespace {

// A verb's words: the library path and what follows the verb.
struct Command {
  std::string path;
  std::string verb;
  std::vector<std::string> words;
};

// Loads the plug-in in the supervised child, runs its entry, then hands the
// host to `use`; `doing` names the verb (and method) in the lines of an end
// the child does not survive. In the parent, returns the child's status.
template <class Use>
int WithPlugin(const Command& c, double seconds, const std::string& doing, Use use) {
  if (const std::optional<int> status = Supervise(seconds)) return *status;
  const std::string library = "the library [" + c.path + "]";
  const std::string plugin = "the plug-in [" + c.path + "]";
  SetStage(library, "while being loaded, in the loader, for " + doing);
  auto opened = emu::Library::Open(c.path);
  if (auto* error = std::get_if<std::string>(&opened)) Fail(*error);
  emu::Library loaded = std::move(std::get<emu::Library>(opened));
  emu::Host h;
  SetStage(plugin, std::string("in its entry ") + host::kPluginMainName + ", for " + doing);
  h.Load(loaded.entry());
  SetStage(plugin, "after its entry returned, for " + doing);
  if (h.VersionCalls() == 0) Fail("[" + c.path + "] did not declare a plug-in version");
  const int status = use(h);
  // What it printed is out before the plug-in's own code runs again.
  CheckOutput();
  SetStage(plugin, "while being unloaded, after " + doing);
  return status;
}

void NothingMore(const Command& c) {
  if (!c.words.empty())
    Fail(c.verb + " takes nothing more, got " + Shown(c.words[0]) + TryOn(c.path, c.verb + " --help"));
}

int List(Command& c) {
  if (!c.words.empty() && IsHelp(c.words[0])) return std::cout << ListUsage(), 0;
  const double seconds = TakeTimeout(c.words, 0, c.words.size(), kDefaultTimeout, TryOn(c.path, "list --help"));
  NothingMore(c);
  return WithPlugin(c, seconds, "list", [](emu::Host& h) { return ListMethods(h); });
}

int Call(Command& c) {
  if (c.words.empty()) Fail("call needs a method name" + TryOn(c.path, "list") + " for the methods");
  if (IsHelp(c.words[0])) return std::cout << CallUsage(), 0;
  const double seconds = CallTimeout(c.path, c.words);
  return WithPlugin(c, seconds, "call " + c.words[0],
                    [&](emu::Host& h) { return RunCall(h, c.path, c.words); });
}

int Info(Command& c) {
  if (!c.words.empty() && IsHelp(c.words[0])) return std::cout << kInfoUsage, 0;
  NothingMore(c);
  SetStage("the runner", "while reading [" + c.path + "]");
  return PrintDllInfo(c.path, std::cout);
}

int Bench(Command& c) {
  if (std::any_of(c.words.begin(), c.words.end(), IsHelp)) return std::cout << BenchUsage(), 0;
  return RunBench(c.path, c.words);
}

// Each verb: its name, what follows it in the usage, what it does in a few
// words, its --help, whether it loads the library (and so runs the plug-in
// supervised, within --timeout), and what it runs.
struct Verb {
  const char* name;
  const char* synopsis;
  const char* summary;
  std::string (*usage)();
  bool loads;
  int (*run)(Command&);
};

const Verb kVerbs[] = {
    {"list", kListSynopsis, "the methods it declares, one a line", ListUsage, true, List},
    {"call", kCallSynopsis, "calls one method with arguments from the command line and prints what it gives",
     CallUsage, true, Call},
    {"info", "info", "version, size, SHA-256, PE flags, export and imports of a DLL, read without loading it",
     [] { return std::string(kInfoUsage); }, false, Info},
    {"bench", "bench [OPTION...]", "times its String methods", BenchUsage, true, Bench},
};

std::string Usage() {
  std::string text;
  for (const Verb& v : kVerbs) text += (text.empty() ? "usage: " : "       ") + std::string("plughost LIBRARY ") + v.synopsis + "\n";
  text +=
      "       plughost LIBRARY VERB --help, plughost LIBRARY call METHOD --help\n"
      "\n"
      "Loads a plug-in, plays the host's part and calls its methods.\n";
  for (const Verb& v : kVerbs) {
    std::string name = v.name;
    name.resize(8, ' ');
    text += "  " + name + v.summary + "\n";
  }
  std::string loading;
  for (const Verb& v : kVerbs)
    if (v.loads) loading += (loading.empty() ? "" : ", ") + std::string(v.name);
  text +=
      "Each verb's --help says more; METHOD --help gives a method's declaration and the forms its\n"
      "arguments take. LIBRARY is a path; a bare file name is the file in the current folder.\n"
      "The verbs that load LIBRARY (" + loading + ") run the plug-in in a child runner and say\n"
      "how it ended if it did not finish: a crash, a signal, abort, an exception, an exit, or no end\n"
      "within --timeout SECONDS (" + std::to_string(static_cast<int>(kDefaultTimeout)) +
      " by default, 0 for none), given right after the verb or the method.\n"
      "Any failure prints one line on standard error, beginning \"plughost:\", and exits with status 2.\n";
  return text;
}

int Run(std::vector<std::string> args) {
  if (args.size() >= 2 && args[0] == kChildMarker) {
    BecomeChild(args[1]);
    args.erase(args.begin(), args.begin() + 2);
  }
  if (!args.empty() && IsHelp(args[0])) return std::cout << Usage(), 0;
  if (args.empty()) Fail("no library given" + Try("--help"));
  if (args[0].size() > 1 && args[0][0] == '-')
    Fail("unknown option " + Shown(args[0]) + " (a library whose name begins with - is ./" + args[0] + ")" +
         Try("--help"));
  if (args.size() < 2) Fail("no command after the library " + Shown(args[0]) + Try("--help"));
  if (IsHelp(args[1])) return std::cout << Usage(), 0;
  for (const Verb& verb : kVerbs)
    if (args[1] == verb.name) {
      Command c{args[0], args[1], {args.begin() + 2, args.end()}};
      return verb.run(c);
    }
  Fail("unknown command " + Shown(args[1]) + Try("--help"));
}

}  // namespace
}  // namespace runner

#ifdef _WIN32
// The command line in UTF-16, so that any name Windows can hold is that
// file; words are UTF-8 inside the runner.
int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);  // messages end in "\n", as the output does
#else
int main(int argc, char** argv) {
#endif
  runner::GuardStandardStreams();
  runner::CatchCrashes();
  std::string message;
  int status = 2;
  try {
#ifdef _WIN32
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
      const std::wstring word = argv[i];
      words.push_back(pe::Utf8Path(word));
      if (words.back().empty() != word.empty() || pe::WidePath(words.back()) != word)
        runner::Fail("word " + std::to_string(i) + " of the command line is no valid UTF-16");
    }
    status = runner::Run(std::move(words));
#else
    status = runner::Run({argv + 1, argv + argc});
#endif
    runner::CheckOutput();
  } catch (const runner::Failure& f) {
    message = f.message;
  } catch (const std::bad_alloc&) {
    message = "out of memory";
  } catch (const std::exception& e) {
    message = e.what();
  }
  if (!message.empty()) {
    std::cout.flush();
    std::cerr << "plughost: " << runner::OneLine(message) << "\n";
    status = 2;
  }
  runner::Finished(status);
  return status;
}
