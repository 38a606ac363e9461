// The registered methods as the host calls them, over 10 MB of ACGT, of all N
// and of random bytes: reading the host string, the scratch buffers, the
// computation and the host's copy of the result, in one number per method.
// Side by side with core_bench, the difference is what the frame costs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "emulator/host.h"
#include "frame/entry.h"
#include "sequence/method_table.h"

namespace {

constexpr std::size_t kSize = 10u << 20;

enum Kind : int { kAcgt, kAllN, kRandom };

std::string Make(Kind kind, gelvo::Reads reads) {
  const bool letters = reads == gelvo::Reads::kText;
  std::mt19937 rng(1234);
  std::string out(kSize, '\0');
  const char acgt[2][4] = {{1, 2, 4, 8}, {'A', 'C', 'G', 'T'}};
  for (char& b : out) {
    switch (kind) {
      case kAcgt: b = acgt[letters][rng() & 3u]; break;
      case kAllN: b = letters ? 'N' : '\x0f'; break;
      case kRandom: b = static_cast<char>(rng()); break;
    }
  }
  return out;
}

emu::Host& LoadedHost() {
  static emu::Host* host = [] {
    auto* h = new emu::Host;
    REALPluginMain(h->resolver());
    return h;
  }();
  return *host;
}

// Calls one method on a fresh 10 MB input (letters or base codes, as its row
// in the method table says) and reports bytes of input per second.
void Method(benchmark::State& state, const std::string& name) {
  emu::Host& host = LoadedHost();
  const emu::RegisteredMethod* method = host.Find(name);
  if (method == nullptr) {
    state.SkipWithError("method not registered");
    return;
  }
  host.DropStringsAfter(0);
  std::vector<emu::Arg> args{
      emu::Arg::Str(host.MakeString(Make(static_cast<Kind>(state.range(0)), gelvo::FindMethod(name)->reads)))};
  std::int32_t counts[5];
  for (const emu::Parameter& p : method->declaration->parameters) {
    if (&p == &method->declaration->parameters[0]) continue;
    if (p.byRef) args.push_back(emu::Arg::Ref(&counts[args.size() - 1]));
    else if (p.kind == emu::Kind::kInteger) args.push_back(emu::Arg::Int(1));  // offset 1; test and key position 1
    else args.push_back(emu::Arg::Str(host.MakeString(std::string(kSize, '\x0f'))));  // a site N as long as the sequence
  }
  const std::size_t kept = host.StringCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(host.Call(*method, args));
    host.DropStringsAfter(kept);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kSize));
  state.SetLabel(state.range(0) == kAcgt ? "ACGT" : state.range(0) == kAllN ? "all N" : "random bytes");
}

// Every method that reads a host string, by its row in the method table.
const bool kMethodsRegistered = [] {
  for (const gelvo::MethodInfo& m : gelvo::kMethods) {
    if (m.reads == gelvo::Reads::kIntegers) continue;
    const std::string name(m.name);
    benchmark::RegisterBenchmark(("Method/" + name).c_str(), [name](benchmark::State& state) { Method(state, name); })
        ->DenseRange(0, 2)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
