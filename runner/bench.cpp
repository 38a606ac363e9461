#include "runner/bench.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <variant>

#include "emulator/library.h"
#include "runner/bench/host.h"
#include "runner/bench/measure.h"
#include "runner/bench/options.h"
#include "runner/bench/report.h"
#include "runner/bench/targets.h"
#include "runner/failure.h"

namespace emu {
namespace {

using namespace bench;

// The String methods to time: every one, or those --methods names.
std::vector<Method> ChosenMethods(const std::string& path, const Options& options) {
  std::vector<Method> methods = StringMethods();
  for (const std::string& name : options.methods)
    if (std::none_of(methods.begin(), methods.end(), [&](const Method& m) { return m.name == name; }))
      FailUsage("--methods: no String method [" + name + "] in this plug-in");
  if (!options.methods.empty())
    std::erase_if(methods, [&](const Method& m) {
      return std::find(options.methods.begin(), options.methods.end(), m.name) == options.methods.end();
    });
  if (methods.empty()) Fail("[" + path + "] registers no method that returns a String");
  return methods;
}

int Bench(const std::string& path, const std::vector<std::string>& args) {
  Options options = ParseOptions(args);
  if (options.help) {
    std::cout << Usage();
    return 0;
  }
  auto opened = Library::Open(path);
  if (auto* error = std::get_if<std::string>(&opened)) Fail(*error);
  const Library library = std::move(std::get<Library>(opened));
  if (!InstallReuse(reinterpret_cast<const void*>(library.entry()))) {
    if (options.modesChosen && std::find(options.modes.begin(), options.modes.end(), Mode::kReused) != options.modes.end())
      FailUsage("--modes: mode reused needs a DLL (it serves the plug-in's blocks through the DLL's imports)");
    std::erase(options.modes, Mode::kReused);
  }
  library.entry()(&Resolve);
  if (VersionCalls() == 0) Fail("[" + path + "] did not declare a plug-in version");
  const std::vector<Method> methods = ChosenMethods(path, options);

  SetPlacement(options.placement);
  Progress progress;
  const std::vector<Row> rows = Measure(options, methods, progress);
  progress.Clear();
  if (options.tsv) PrintTsvRows(rows);
  else PrintTable(rows);
  PrintTargets(CheckTargets(rows), options.tsv);
  ResetHost();
  return 0;
}

}  // namespace

const char* BenchUsage() { return Usage().c_str(); }

int RunBench(const std::string& path, const std::vector<std::string>& args) {
  try {
    return Bench(path, args);
  } catch (const Failure& f) {
    ResetHost();
    const std::string line = f.message + (f.usage ? "; try 'plughost LIBRARY bench --help'" : "");
    std::fprintf(stderr, "plughost: %s\n", runner::OneLine(line).c_str());
    return 2;
  }
}

}  // namespace emu
