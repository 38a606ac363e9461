#include "runner/bench/timing.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#ifdef _WIN32
#include <windows.h>
#endif

namespace runner::bench {

#ifdef _WIN32
namespace {
// The counter's rate, fixed at boot: read once, not at every reading.
const double kTicksPerSecond = [] {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(frequency.QuadPart);
}();
}  // namespace
#endif

double Seconds() {
#ifdef _WIN32
  LARGE_INTEGER count;
  QueryPerformanceCounter(&count);
  return static_cast<double>(count.QuadPart) / kTicksPerSecond;
#else
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
#endif
}

std::size_t MaxBatch(std::size_t resultBytes) {
  if (resultBytes == 0) return kMaxBatch;
  return std::clamp<std::size_t>(kMaxHeldBytes / resultBytes, 1, kMaxBatch);
}

std::size_t ChooseBatch(double perCall, double minSample, std::size_t maxBatch) {
  maxBatch = std::max<std::size_t>(maxBatch, 1);
  if (!(perCall > 0) || minSample / perCall >= static_cast<double>(maxBatch)) return maxBatch;
  // (less a hair, so that a quotient of 1000.0000000000001 needs 1000 calls)
  return std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(minSample / perCall * (1 - 1e-12))));
}

void Figure::Keep(double elapsed, std::size_t calls) {
  const double perCall = elapsed / static_cast<double>(calls);
  best = samples == 0 ? perCall : std::min(best, perCall);
  total += elapsed;
  ++samples;
  // Later batches last kMinSample at the best cost seen, which may be below
  // the calibration's.
  batch = std::max(batch, ChooseBatch(best, kMinSample, maxBatch));
}

void Figure::Calibrate() {
  if (!warmed) run(1);  // untimed: a first call may fault in pages or fill caches
  std::size_t calls = 1;
  for (;;) {
    const double elapsed = run(calls);
    if (elapsed >= kMinSample / 4 || calls >= maxBatch) {
      batch = ChooseBatch(elapsed / static_cast<double>(calls), kMinSample, maxBatch);
      // A probe as long as a sample is one.
      if (elapsed >= kMinSample / 2 || calls >= maxBatch) Keep(elapsed, calls);
      return;
    }
    calls = std::min(calls * 2, maxBatch);
  }
}

void Figure::Sample() {
  if (batch == 0) {
    Calibrate();
    if (samples > 0) return;
  }
  // A batch found too short (the calls got faster since calibration) is
  // not kept, and sizes the next from what it took.
  double elapsed = run(batch);
  while (elapsed < kMinSample / 2 && batch < maxBatch) {
    batch = std::max(batch + 1, ChooseBatch(elapsed / static_cast<double>(batch), kMinSample, maxBatch));
    batch = std::min(batch, maxBatch);
    elapsed = run(batch);
  }
  Keep(elapsed, batch);
}

void RunRounds(const std::vector<Figure*>& figures, double minTime, const std::function<void(int)>& round) {
  for (int r = 0;; ++r) {
    if (std::all_of(figures.begin(), figures.end(), [&](const Figure* f) { return f->Done(minTime); })) return;
    round(r);
    for (Figure* f : figures)
      if (!f->Done(minTime)) f->Sample();
  }
}

}  // namespace runner::bench
