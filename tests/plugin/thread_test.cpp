// Methods called from several threads at once give what one thread gets.
// The race starts on a fresh load, so the first calls race too: the kernel
// choice, the cached callback addresses and everything else a first call
// fills in. Every registered method takes part, read from its declaration.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "emulator/arguments.h"
#include "tests/common/plugin_fixture.h"

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 3;

// Inputs every method gets: letters and base codes, short and a few kB, and
// letters long enough to be converted in several pieces.
std::vector<std::string> Texts() {
  std::string letters, codes;
  for (int i = 0; letters.size() < 3000; ++i) {
    letters += "ATGAAACGTTAGRYNacgu"[i % 19];
    codes += static_cast<char>("\x01\x08\x04\x01\x02\x0f\x05\x0a"[i % 8]);
  }
  std::string pieces;
  while (pieces.size() < 40000) pieces += letters;
  return {"", "ATGAAATAG", FromHex("01 08 04 01 02 04 08"), letters, codes, pieces.substr(0, 40001)};
}

// One call's outcome as text: the result and every ByRef cell after it.
std::string Outcome(emu::Host& host, const emu::RegisteredMethod& m, const std::string& text) {
  const std::vector<emu::Arg> args = emu::ArgumentsFor(*m.declaration, host, text, 2);
  const auto called = host.Call(m, args);
  std::string out = m.declaration->name;
  if (const auto* error = std::get_if<std::string>(&called)) return out.append(" error ").append(*error);
  const emu::CallResult& r = std::get<emu::CallResult>(called);
  out += " = ";
  if (r.kind == emu::CallResult::Kind::kInteger) out += std::to_string(r.integer);
  if (r.kind == emu::CallResult::Kind::kString) out += emu::Host::Text(r.string).value_or("(null)");
  for (const emu::Arg& a : args)
    if (const auto* cell = std::get_if<std::int32_t*>(&a.value)) out.append(" ").append(std::to_string(**cell));
  return out;
}

std::vector<std::string> AllOutcomes(emu::Host& host) {
  std::vector<std::string> all;
  for (int round = 0; round < kRounds; ++round)
    for (const std::string& text : Texts())
      for (const emu::RegisteredMethod& m : host.methods())
        if (m.declaration) all.push_back(Outcome(host, m, text));
  return all;
}

using Threads = LoadedPluginTest;

TEST_F(Threads, EveryMethodFromEightThreadsAtOnceGivesWhatOneThreadGets) {
  ASSERT_GE(host_.methods().size(), 19u);
  std::atomic<int> ready{0};
  std::vector<std::vector<std::string>> results(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      ready.fetch_add(1);
      while (ready.load() < kThreads) std::this_thread::yield();  // all start together
      results[static_cast<std::size_t>(t)] = AllOutcomes(host_);
    });
  for (std::thread& t : threads) t.join();

  const std::vector<std::string> alone = AllOutcomes(host_);
  for (int t = 0; t < kThreads; ++t) {
    SCOPED_TRACE("thread " + std::to_string(t));
    ASSERT_EQ(results[static_cast<std::size_t>(t)].size(), alone.size());
    for (std::size_t i = 0; i < alone.size(); ++i) EXPECT_EQ(results[static_cast<std::size_t>(t)][i], alone[i]);
  }
}

}  // namespace
