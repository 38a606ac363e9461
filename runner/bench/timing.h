// Timing in batches: every figure is the best of samples of at least
// kMinSample each, a sample being one batch of calls, so that the clock's
// tick (100 ns under Wine, whose counter also costs about 160 ns a read) is
// a small part of every sample.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "frame/host_abi.h"

namespace runner::bench {

// A sample lasts at least this long, unless one call alone takes longer.
inline constexpr double kMinSample = 1e-3;
// Every figure takes at least this many samples, however short --min-time.
inline constexpr int kMinSamples = 5;
// At most this many calls a batch, and results of at most this many bytes
// held at once (a batch releases its results after the clock stops).
inline constexpr std::size_t kMaxBatch = std::size_t{1} << 18;
inline constexpr std::size_t kMaxHeldBytes = std::size_t{64} << 20;

// Seconds from a steady clock.
double Seconds();

// Makes the compiler assume `p` and the memory behind it are used, so that a
// malloc/free pair or a write through it is not optimised away.
inline void Escape(const void* p) { asm volatile("" : : "r"(p) : "memory"); }

// The most calls a batch may make when each holds a result of `resultBytes`
// until the batch ends: kMaxBatch, or fewer so that the held results stay
// within kMaxHeldBytes; at least 1.
std::size_t MaxBatch(std::size_t resultBytes);

// The calls a batch needs to last `minSample` when a call costs `perCall`
// seconds: rounded up, within 1 .. maxBatch (maxBatch for a cost of 0 or
// one too small to measure).
std::size_t ChooseBatch(double perCall, double minSample, std::size_t maxBatch);

// One batch of `calls` calls; returns the seconds they took.
using Batch = std::function<double(std::size_t calls)>;

// A batch of `call()` (which returns a host string to release, or null),
// timed as a whole; the results are released after the clock stops.
template <class Call>
Batch MakeBatch(Call call, void (*release)(host::String)) {
  return [call, release, held = std::vector<host::String>()](std::size_t calls) mutable {
    held.assign(calls, nullptr);
    const double start = Seconds();
    for (std::size_t i = 0; i < calls; ++i) {
      held[i] = call();
      Escape(held[i]);
    }
    const double elapsed = Seconds() - start;
    for (host::String s : held) release(s);
    return elapsed;
  };
}

// What is known of a figure: its batch, its samples and the best of them.
struct Figure {
  Batch run;
  std::size_t maxBatch = 1;
  bool warmed = false;     // a call was made already, untimed
  std::size_t batch = 0;  // 0 until calibrated
  int samples = 0;
  double best = 0;        // best seconds a call
  double total = 0;       // seconds of calls so far

  // Sizes the batch: after one untimed call unless warmed, batches of 1, 2,
  // 4 ... calls until one lasts a quarter of kMinSample (or reaches
  // maxBatch), then ChooseBatch from its cost; that last batch is the first
  // sample when it lasted half kMinSample.
  void Calibrate();
  // One timed batch of at least half kMinSample (or of maxBatch calls),
  // kept if it is the best so far; a shorter one is run again, larger.
  // The next batch then lasts kMinSample at the best cost so far.
  void Sample();
  // True once it has kMinSamples samples and `minTime` seconds of calls.
  bool Done(double minTime) const { return samples >= kMinSamples && total >= minTime; }

 private:
  void Keep(double elapsed, std::size_t calls);
};

// Samples the figures in turn, a round at a time, each until it is Done: a
// change in the machine's load then touches all of them alike, so that
// their ratios hold, and none is sampled for longer than it needs.
// `round(r)` runs before each round (for progress).
void RunRounds(const std::vector<Figure*>& figures, double minTime, const std::function<void(int)>& round);

}  // namespace runner::bench
