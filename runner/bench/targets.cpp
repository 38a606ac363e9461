/*
 * Holds the table of speed targets and judges the rows of a run by it. CheckTargets takes each
 * target in turn, skips the rows it does not cover, divides a row's time by the base time that
 * Base finds, and folds the ratios into one Check for each method, which keeps the worst. Every
 * limit is an upper bound on such a ratio; LimitFor takes it from the target or from the kernel
 * set's own column.
 */
#include "runner/bench/targets.h"

#include <algorithm>
#include <iterator>

#include "runner/bench/options.h"

namespace runner::bench {
namespace {

constexpr bool CodonNames(const MethodProfile& m) { return m.gives == Holds::kAminoNames; }
constexpr bool CodonNumbers(const MethodProfile& m) { return m.gives == Holds::kCodonNumbers; }
// Byte for byte: a byte of result for each byte read (the filters drop some).
constexpr bool ByteForByte(const MethodProfile& m) { return !CodonNames(m) && !CodonNumbers(m); }
constexpr bool TextToNames(const MethodProfile& m) { return CodonNames(m) && m.reads == Holds::kText; }
constexpr bool CodesToNames(const MethodProfile& m) { return CodonNames(m) && m.reads == Holds::kCodes; }
constexpr bool TextToNumbers(const MethodProfile& m) { return CodonNumbers(m) && m.reads == Holds::kText; }
// Within 2.1x memcpy warm: byte for byte, and codes to codon numbers.
constexpr bool Plain(const MethodProfile& m) { return !CodonNames(m) && !TextToNumbers(m); }
constexpr bool Any(const MethodProfile&) { return true; }

// The largest size_t, so a target with this maximum has no upper size.
constexpr std::size_t kAll = ~std::size_t{0};

}  // namespace

// Both ends of a size range count, so a 256 B row is judged by "1 to 256 B" and by "256 B". Where
// the last field is left out, bySet stays null and the limit holds for every set. From 16 to 64
// MiB the bytes grow fourfold, so a limit of 4.5 allows 12.5% over proportional growth.
const Target kTargets[] = {
    {"warm 1 MiB up, x memcpy", "byte for byte, codes to codon numbers", Plain, kMiB, kAll, ModeOf::kWarmest,
     KindOf::kAcgt, Against::kMemcpy, 2.1},
    {"warm 1 MiB up, x memcpy", "codes to codon names", CodesToNames, kMiB, kAll, ModeOf::kWarmest, KindOf::kAcgt,
     Against::kMemcpy, 3.0},
    {"warm 1 MiB up, x memcpy", "text to codon numbers", TextToNumbers, kMiB, kAll, ModeOf::kWarmest, KindOf::kAcgt,
     Against::kMemcpy, 2.6},
    {"warm 1 MiB up, x memcpy", "text to codon names", TextToNames, kMiB, kAll, ModeOf::kWarmest, KindOf::kAcgt,
     Against::kMemcpy, 3.3},
    {"fresh 1 MiB up, x floor", "every method", Any, kMiB, kAll, ModeOf::kFresh, KindOf::kAcgt, Against::kFloor, 1.15},
    {"fresh 1 MiB up, other input x acgt", "every method", Any, kMiB, kAll, ModeOf::kFresh, KindOf::kNotAcgt,
     Against::kAcgt, 1.15},
    {"64 MiB, x 16 MiB", "every method", Any, 64 * kMiB, 64 * kMiB, ModeOf::kAny, KindOf::kAcgt, Against::k16MiB, 4.5},
    {"1 to 256 B, x floor", "every method", Any, 0, 256, ModeOf::kAny, KindOf::kAcgt, Against::kFloor, 1.3,
     &SetLimits::at256},
    {"256 B, x floor", "every method", Any, 256, 256, ModeOf::kAny, KindOf::kAcgt, Against::kFloor, 1.4,
     &SetLimits::at256},
    {"warm 1 to 64 KiB, x floor", "byte for byte, filters", ByteForByte, kKiB, 64 * kKiB, ModeOf::kWarmest,
     KindOf::kAcgt, Against::kFloor, 1.3, &SetLimits::bytes},
    {"warm 1 to 64 KiB, x floor", "codon numbers", CodonNumbers, kKiB, 64 * kKiB, ModeOf::kWarmest, KindOf::kAcgt,
     Against::kFloor, 1.6, &SetLimits::numbers},
    {"warm 1 to 64 KiB, x floor", "codon names", CodonNames, kKiB, 64 * kKiB, ModeOf::kWarmest, KindOf::kAcgt,
     Against::kFloor, 2.0, &SetLimits::names},
    {"16 KiB iupac, x acgt", "every method", Any, 16 * kKiB, 16 * kKiB, ModeOf::kAny, KindOf::kIupac, Against::kAcgt,
     1.2, &SetLimits::iupac},
};
const std::size_t kTargetCount = std::size(kTargets);

// By the set: bytes, numbers, names, up to 256 B, IUPAC. The scalar set
// keeps the table's own limits.
const SetLimits kSetLimits[] = {
    {KernelSet::avx512, 1.15, 1.4, 1.5, 1.3, 1.1},
    {KernelSet::avx2, 1.2, 1.6, 2.2, 1.4, 1.1},
    {KernelSet::ssse3, 1.5, 2.2, 3.0, 1.6, 1.2},
};
const std::size_t kSetLimitCount = std::size(kSetLimits);

// bySet names a column of kSetLimits. The "codon names" target, with 2.0 of its own, gives 1.5 for
// avx512 and 2.2 for avx2, and stays at 2.0 for a set without a row.
double LimitFor(const Target& target, KernelSet set) {
  if (target.bySet == nullptr) return target.limit;
  for (std::size_t i = 0; i < kSetLimitCount; ++i)
    if (kSetLimits[i].set == set) return kSetLimits[i].*target.bySet;
  return target.limit;
}

namespace {

// Rows of kind "ints" count as ACGT, so the ACGT targets judge them too and the other-input target
// leaves them out.
bool KindFits(KindOf kind, const std::string& name) {
  switch (kind) {
    case KindOf::kAcgt: return name == KindName(InputKind::kAcgt) || name == "ints";
    case KindOf::kNotAcgt: return name != KindName(InputKind::kAcgt) && name != "ints";
    case KindOf::kIupac: return name == KindName(InputKind::kIupac);
  }
  return false;
}

// The time a row is set against, or 0 when the run has none.
double Base(const Row& r, Against against, const std::vector<Row>& rows) {
  // The base must share the method and mode, or the ratio would mix two effects; the first such
  // row is taken.
  const auto find = [&](const std::string& kind, std::size_t size) -> const Row* {
    for (const Row& x : rows)
      if (x.method == r.method && x.kind == kind && x.size == size && x.mode == r.mode) return &x;
    return nullptr;
  };
  const Row* other = nullptr;
  switch (against) {
    case Against::kMemcpy: return r.memcpySeconds;
    case Against::kFloor: return r.floorSeconds;
    case Against::kAcgt: other = find(KindName(InputKind::kAcgt), r.size); break;
    case Against::k16MiB: other = find(r.kind, 16 * kMiB); break;
  }
  return other != nullptr ? other->seconds : 0;
}

}  // namespace

std::vector<Check> CheckTargets(const std::vector<Row>& rows, KernelSet set) {
  // One reused row anywhere in the run makes reused the warmest mode for all rows, and the warm
  // ones then no longer count for kWarmest.
  const bool reused = std::any_of(rows.begin(), rows.end(), [](const Row& r) { return r.mode == Mode::kReused; });
  const Mode warmest = reused ? Mode::kReused : Mode::kWarm;
  std::vector<Check> out;
  for (const Target& t : kTargets) {
    // Checks of earlier targets lie before this index; searching from here keeps a method's
    // results under two targets apart.
    const std::size_t first = out.size();
    for (const Row& r : rows) {
      if (!t.applies(*r.method->profile) || r.size < t.minSize || r.size > t.maxSize || !KindFits(t.kind, r.kind)) continue;
      if ((t.mode == ModeOf::kWarmest && r.mode != warmest) || (t.mode == ModeOf::kFresh && r.mode != Mode::kFresh))
        continue;
      const double base = Base(r, t.against, rows);
      // Written this way round so that a NaN is skipped along with 0. A method whose rows all lack
      // a base gets no Check.
      if (!(base > 0)) continue;
      auto c = std::find_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                            [&](const Check& x) { return x.method == r.method; });
      if (c == out.end())
        c = out.insert(out.end(), Check{.target = &t, .method = r.method, .where = {}, .limit = LimitFor(t, set)});
      const double value = r.seconds / base;
      ++c->cases;
      c->met += value <= c->limit ? 1 : 0;
      // The first case is taken whatever its value, and a tie keeps the earlier row. Ratios of
      // 1.10, 1.25 and 1.20 under a limit of 1.2 end as 3 cases, 2 met, value 1.25.
      if (c->cases == 1 || value > c->value) {
        c->value = value;
        c->where = r.kind + " " + SizeName(r.size) + " " + ModeName(r.mode);
      }
    }
  }
  return out;
}

}  // namespace runner::bench
