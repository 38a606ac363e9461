// Loading and unloading a plug-in leaves the host's memory as it was: after
// a warm-up load, a few hundred cycles of load, entry, one call of every
// registered method and unload change the busy bytes of the process's heaps
// by no more than a small fixed tolerance. (A DLL whose runtime allocates
// at load and never frees grows the heap by kilobytes a cycle.)
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "emulator/arguments.h"
#include "emulator/canvas.h"
#include "emulator/host.h"
#include "emulator/library.h"

namespace {

// The bytes in use in every heap of the process.
std::int64_t BusyBytes() {
  HANDLE heaps[256];
  const DWORD count = GetProcessHeaps(256, heaps);
  std::int64_t busy = 0;
  for (DWORD i = 0; i < count && i < 256; ++i) {
    if (!HeapLock(heaps[i])) continue;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heaps[i], &entry))
      if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) busy += entry.cbData;
    HeapUnlock(heaps[i]);
  }
  return busy;
}

// One load of the library into a fresh host, every method called once.
void Cycle(const char* path, emu::Canvas& canvas) {
  auto opened = emu::Library::Open(path);
  ASSERT_TRUE(std::holds_alternative<emu::Library>(opened)) << std::get<std::string>(opened);
  const emu::Library library = std::move(std::get<emu::Library>(opened));
  emu::Host host;
  host.graphicsDC = &emu::Canvas::DCOf;
  host.Load(library.entry());
  ASSERT_FALSE(host.methods().empty());
  for (const emu::RegisteredMethod& m : host.methods())
    if (m.declaration) (void)host.Call(m, emu::ArgumentsFor(*m.declaration, host, "ACGT", 1, canvas.object()));
}

class LoadUnload : public ::testing::TestWithParam<const char*> {};

TEST_P(LoadUnload, LeavesTheHostHeapWhereItWas) {
  constexpr int kCycles = 300;
  constexpr std::int64_t kTolerance = 4096;  // bytes, for the whole run
  auto made = emu::Canvas::Create(16, 16);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<emu::Canvas>>(made));
  emu::Canvas& canvas = *std::get<std::unique_ptr<emu::Canvas>>(made);

  Cycle(GetParam(), canvas);  // the host's own first-use memory
  Cycle(GetParam(), canvas);
  const std::int64_t before = BusyBytes();
  for (int i = 0; i < kCycles && !HasFatalFailure(); ++i) Cycle(GetParam(), canvas);
  const std::int64_t after = BusyBytes();
  std::printf("%d cycles: busy heap bytes %lld -> %lld\n", kCycles, static_cast<long long>(before),
              static_cast<long long>(after));
  EXPECT_LE(after - before, kTolerance) << "grew by " << (after - before) / kCycles << " bytes a cycle over "
                                        << kCycles << " cycles";
}

INSTANTIATE_TEST_SUITE_P(Plugins, LoadUnload, ::testing::Values(GELVO_PLUGIN_PATH, VYR_PLUGIN_PATH),
                         [](const auto& p) { return p.index == 0 ? "sequence" : "graphics"; });

}  // namespace
