// Methods called from several threads at once give what one thread gets.
// The race starts on a fresh load, so the first calls race too: the kernel
// choice, the cached callback addresses and everything else a first call
// fills in. Every registered method takes part, read from its declaration.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "emulator/arguments.h"
#include "sequence/method_table.h"
#include "tests/common/plugin_fixture.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#endif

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
  ASSERT_EQ(host_.methods().size(), gelvo::kMethodCount);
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

// Runs f on a new thread whose stack holds `stack` bytes; false when no such
// thread could be made.
template <class F>
bool OnStackOf(std::size_t stack, F& f) {
  struct Call {
#ifdef _WIN32
    static DWORD WINAPI Start(LPVOID p) {
      (*static_cast<F*>(p))();
      return 0;
    }
#else
    static void* Start(void* p) {
      (*static_cast<F*>(p))();
      return nullptr;
    }
#endif
  };
#ifdef _WIN32
  HANDLE thread = CreateThread(nullptr, stack, &Call::Start, &f, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (thread == nullptr) return false;
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  return true;
#else
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  pthread_t thread;
  const bool made = pthread_attr_setstacksize(&attr, stack) == 0 &&
                    pthread_create(&thread, &attr, &Call::Start, &f) == 0;
  pthread_attr_destroy(&attr);
  if (made) pthread_join(thread, nullptr);
  return made;
#endif
}

// The stack a call takes does not grow with its input, as the method
// reference states: every method, on inputs sixteen times as long as the
// stack of the thread it runs on, gives what it gives on the main thread.
// A method whose stack grew with the input would overrun that stack.
TEST_F(Threads, EveryMethodOnASmallStackTakesInputsMuchLongerThanTheStack) {
  constexpr std::size_t kStack = 256 * 1024;
  std::string letters, codes;
  for (std::size_t i = 0; letters.size() < 16 * kStack; ++i) {
    letters += "ATGAAACGTTAGRYNacgu"[i % 19];
    codes += static_cast<char>("\x01\x08\x04\x01\x02\x0f\x05\x0a"[i % 8]);
  }
  for (const std::string* text : {&letters, &codes}) {
    std::vector<std::string> alone, small;
    for (const emu::RegisteredMethod& m : host_.methods()) alone.push_back(Outcome(host_, m, *text));
    auto calls = [&] {
      for (const emu::RegisteredMethod& m : host_.methods()) small.push_back(Outcome(host_, m, *text));
    };
    ASSERT_TRUE(OnStackOf(kStack, calls));
    ASSERT_EQ(small.size(), alone.size());
    for (std::size_t i = 0; i < alone.size(); ++i) EXPECT_TRUE(small[i] == alone[i]) << host_.methods()[i].declaration->name;
  }
}

}  // namespace
