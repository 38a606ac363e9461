// The bench's batching, on a clock of the test's own: each fake batch
// "takes" calls x a cost the test sets, so no real time is measured.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "runner/bench/timing.h"

namespace runner::bench {
namespace {

TEST(BenchBatch, ChooseBatch) {
  struct Case {
    double perCall, minSample;
    std::size_t maxBatch, want;
  } cases[] = {
      {1e-6, 1e-3, kMaxBatch, 1000},
      {3e-4, 1e-3, kMaxBatch, 4},   // rounded up: three would be short
      {2e-3, 1e-3, kMaxBatch, 1},   // a call longer than a sample
      {0, 1e-3, 500, 500},          // no measurable cost: as many as allowed
      {NAN, 1e-3, 500, 500},
      {1e-9, 1e-3, 1000, 1000},     // capped
      {1e-6, 1e-3, 0, 1},           // never none
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseBatch(c.perCall, c.minSample, c.maxBatch), c.want) << c.perCall << " s a call";
}

TEST(BenchBatch, HeldResultsBoundTheBatch) {
  EXPECT_EQ(MaxBatch(0), kMaxBatch);
  EXPECT_EQ(MaxBatch(1), kMaxBatch);
  EXPECT_EQ(MaxBatch(std::size_t{1} << 10), kMaxHeldBytes >> 10);
  EXPECT_EQ(MaxBatch(kMaxHeldBytes), 1u);
  EXPECT_EQ(MaxBatch(4 * kMaxHeldBytes), 1u);
}

// A figure whose calls cost costs[i] seconds each in its i-th batch (the
// last cost from then on), with every batch's size recorded.
struct FakeFigure {
  std::vector<double> costs;
  std::vector<std::size_t> batches;
  Figure figure;

  FakeFigure(std::vector<double> c, std::size_t maxBatch) : costs(std::move(c)) {
    figure.maxBatch = maxBatch;
    figure.run = [this](std::size_t calls) {
      const double cost = costs[std::min(batches.size(), costs.size() - 1)];
      batches.push_back(calls);
      return cost * static_cast<double>(calls);
    };
  }
};

TEST(BenchBatch, CalibrationAfterAColdFirstCall) {
  // The first call takes a whole sample (pages faulted in), the rest 1 us:
  // the batch follows the warm cost, not the cold one.
  FakeFigure f({5e-3, 1e-6}, kMaxBatch);
  f.figure.Calibrate();
  EXPECT_EQ(f.figure.batch, ChooseBatch(1e-6, kMinSample, kMaxBatch));
}

// Calibration ends at the first batch that lasts a quarter of a sample,
// that one included, and keeps it as the first sample when it lasts half a
// sample, that one included: the edges as the doubling meets them.
TEST(BenchBatch, CalibrationEndsAtAQuarterSampleAndKeepsHalfASample) {
  const struct {
    double cost;
    std::vector<std::size_t> batches;  // the untimed first call, then the doubling
    int samples;
  } cases[] = {
      {kMinSample / 4, {1, 1}, 0},
      {kMinSample / 4 * 0.99, {1, 1, 2}, 0},
      {kMinSample / 2, {1, 1}, 1},
      {kMinSample / 2 * 0.99, {1, 1}, 0},
  };
  for (const auto& c : cases) {
    FakeFigure f({c.cost}, kMaxBatch);
    f.figure.Calibrate();
    EXPECT_EQ(f.batches, c.batches) << c.cost << " s a call";
    EXPECT_EQ(f.figure.samples, c.samples) << c.cost << " s a call";
  }
}

// A call too quick for a quarter sample even in a whole batch: calibration
// ends at the batch cap and keeps that batch, however short, as a sample.
// (Past the first few batches the fake's calls turn slow, so a calibration
// that ignored the cap would still end, with more batches than these.)
TEST(BenchBatch, CalibrationEndsAtTheBatchCap) {
  std::vector<double> costs(20, 1e-9);
  costs.push_back(1.0);
  FakeFigure f(costs, 8);
  f.figure.Calibrate();
  EXPECT_EQ(f.batches, (std::vector<std::size_t>{1, 1, 2, 4, 8}));
  EXPECT_EQ(f.figure.batch, 8u);
  EXPECT_EQ(f.figure.samples, 1);
}

TEST(BenchBatch, EverySampleLastsAtLeastHalfASample) {
  struct Case {
    std::vector<double> costs;
    std::size_t maxBatch;
    double best;
  } cases[] = {
      {{1e-7}, kMaxBatch, 1e-7},
      {{2e-3}, kMaxBatch, 2e-3},              // one call a sample
      {{1e-3, 1e-3, 1e-3, 1e-3, 1e-8}, kMaxBatch, 1e-8},  // faster after calibration
      {{1e-8}, 8, 1e-8},                      // capped batches count, however short
  };
  for (const Case& c : cases) {
    FakeFigure f(c.costs, c.maxBatch);
    for (int i = 0; i < kMinSamples; ++i) f.figure.Sample();
    EXPECT_EQ(f.figure.samples, kMinSamples);
    EXPECT_DOUBLE_EQ(f.figure.best, c.best);
    const double last = c.costs.back() * static_cast<double>(f.batches.back());
    EXPECT_TRUE(last >= kMinSample / 2 || f.batches.back() == c.maxBatch) << last << " s in the last sample";
    // and the next one lasts a whole sample (within rounding)
    EXPECT_TRUE(c.best * static_cast<double>(f.figure.batch) >= kMinSample * (1 - 1e-9) ||
                f.figure.batch == c.maxBatch);
  }
}

TEST(BenchBatch, RoundsSampleEachFigureUntilItIsDone) {
  FakeFigure quick({1e-7}, kMaxBatch);  // samples of 1 ms
  FakeFigure slow({4e-3}, kMaxBatch);   // one call, 4 ms, a sample
  FakeFigure slowest({0.2}, kMaxBatch); // over the minimum time at once
  int rounds = 0;
  // (a minimum time between 49 and 50 samples' worth, clear of rounding)
  RunRounds({&quick.figure, &slow.figure, &slowest.figure}, 0.0495, [&](int) { ++rounds; });
  EXPECT_EQ(rounds, 50);
  EXPECT_EQ(quick.figure.samples, 50);
  EXPECT_EQ(slow.figure.samples, 13);
  EXPECT_EQ(slowest.figure.samples, kMinSamples);
}

}  // namespace
}  // namespace runner::bench
