#include "runner/bench.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <iterator>
#include <optional>
#include <iostream>
#include <variant>

#include "emulator/library.h"
#include "emulator/misaligned_call.h"
#include "runner/bench/host.h"
#include "runner/bench/measure.h"
#include "runner/bench/options.h"
#include "runner/bench/report.h"
#include "runner/bench/targets.h"
#include "runner/failure.h"
#include "runner/output.h"
#include "runner/plugin_profile.h"
#include "runner/supervise.h"

namespace runner {
namespace {

using namespace bench;

// Runs `work` inside the host's exception frame under Windows, as every
// call the emulator makes runs, so that a fault the plug-in leaves
// unhandled while being timed is the runner's to report even where the
// plug-in took the crash filter away. An exception of the runner's own is
// carried across the frame, not unwound through it.
template <class Work>
void InPluginFrame(Work&& work) {
#if HOST_TARGET_IS_WIN32
  struct Context {
    Work* work;
    std::exception_ptr thrown;
  } context{&work, nullptr};
  emu::InPluginFrame(
      [](void* p) {
        auto* c = static_cast<Context*>(p);
        try {
          (*c->work)();
        } catch (...) {
          c->thrown = std::current_exception();
        }
      },
      &context);
  if (context.thrown) std::rethrow_exception(context.thrown);
#else
  work();
#endif
}

// The time limit of a run unless --timeout gives one: a minute, and for
// each row the options make (every String method of the sequence plug-in
// unless --methods names fewer) twenty times what its figures take at the
// least: --min-time, 5 ms of batches and 50 ns a byte.
constexpr double kRowAllowance = 20;
constexpr double kRowBatches = 0.005;
constexpr double kRowSecondsPerByte = 50e-9;

double DefaultTimeout(const Options& options) {
  const double methods = options.methods.empty() ? static_cast<double>(StringResultCount())
                                                 : static_cast<double>(options.methods.size());
  const auto kinds = static_cast<double>(options.kinds.empty() ? std::size(kKindNames) : options.kinds.size());
  const auto modes = static_cast<double>(options.modes.empty() ? std::size(kModeNames) : options.modes.size());
  double seconds = kDefaultTimeout;
  for (const std::size_t size : options.sizes)
    seconds += methods * kinds * modes * kRowAllowance *
               (options.minTime + kRowBatches + kRowSecondsPerByte * static_cast<double>(size));
  return seconds;
}

// The String methods to time: every one, or those --methods names.
std::vector<Method> ChosenMethods(const std::string& path, const Options& options) {
  std::vector<Method> methods = StringMethods();
  for (const std::string& name : options.methods)
    if (std::none_of(methods.begin(), methods.end(), [&](const Method& m) { return m.name == name; }))
      FailUsage("--methods: no String method [" + name + "] in this plug-in");
  // Filtering the registered list keeps registration order, whatever order --methods used, and a
  // name given twice still selects one method.
  if (!options.methods.empty())
    std::erase_if(methods, [&](const Method& m) {
      return std::find(options.methods.begin(), options.methods.end(), m.name) == options.methods.end();
    });
  if (methods.empty()) Fail("[" + path + "] registers no method that returns a String");
  return methods;
}

int Bench(const std::string& path, std::vector<std::string> args) {
  const double given = TakeTimeout(args, 0, args.size(), -1, BenchHelpHint());
  Options options = ParseOptions(args);
  if (options.help) {
    std::cout << BenchUsage();
    return 0;
  }
  if (const std::optional<int> status = Supervise(given >= 0 ? given : DefaultTimeout(options))) return *status;
  SetStage("the library [" + path + "]", "while being loaded, in the loader, for bench");
  auto opened = emu::Library::Open(path);
  if (auto* error = std::get_if<std::string>(&opened)) Fail(*error);
  const emu::Library library = std::move(std::get<emu::Library>(opened));
  if (!InstallReuse(reinterpret_cast<const void*>(library.entry()))) {
    if (options.modesChosen && std::find(options.modes.begin(), options.modes.end(), Mode::kReused) != options.modes.end())
      FailUsage("--modes: mode reused needs a DLL (it serves the plug-in's blocks through the DLL's imports)");
    std::erase(options.modes, Mode::kReused);
  }
  std::vector<Method> methods;  // what the rows point to
  std::vector<Row> rows;
  InPluginFrame([&] {
    SetStage("the plug-in [" + path + "]", std::string("in its entry ") + host::kPluginMainName + ", for bench");
    library.entry()(&Resolve);
    SetStage("the plug-in [" + path + "]", "while being timed");
    if (VersionCalls() == 0) Fail("[" + path + "] did not declare a plug-in version");
    methods = ChosenMethods(path, options);

    SetPlacement(options.placement);
    Progress progress;
    rows = Measure(options, methods, progress);
    progress.Clear();
  });
  if (options.tsv) PrintTsvRows(rows);
  else PrintTable(rows);
  const KernelSet set = KernelSetOf(path);
  PrintTargets(CheckTargets(rows, set), std::string(KernelSetName(set)).c_str(), options.tsv);
  ResetHost();
  CheckOutput();
  SetStage("the plug-in [" + path + "]", "while being unloaded, after bench");
  return 0;
}

}  // namespace

std::string BenchUsage() {
  const auto number = [](double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", x);
    return std::string(text);
  };
  return Usage() + "  --timeout  seconds the whole run may take, 0 for no limit (default " + number(kDefaultTimeout) +
         " and, for each row the\n            sizes, kinds, modes and methods make, " + number(kRowAllowance) +
         " x (--min-time + " + number(kRowBatches * 1e3) + " ms + " + number(kRowSecondsPerByte * 1e9) +
         " ns a byte);\n            " + number(std::ceil(DefaultTimeout(Options{}))) + " with the other defaults)\n";
}

int RunBench(const std::string& path, std::vector<std::string> args) {
  try {
    return Bench(path, std::move(args));
  } catch (...) {
    ResetHost();
    throw;
  }
}

}  // namespace runner
