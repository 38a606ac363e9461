// The bench's targets, in one table: which methods, at which sizes, kinds
// and modes, which ratio, and its limit, some limits by the kernel set the
// library runs. A missed target is reported, not a failure of the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runner/bench/measure.h"
#include "runner/plugin_profile.h"

namespace runner::bench {

// What a row's time is set against.
enum class Against : std::uint8_t {
  kMemcpy,  // memcpy of the same bytes
  kFloor,   // the row's floor
  kAcgt,    // the same method on ACGT, same size and mode
  k16MiB,   // the same method on the same kind at 16 MiB, same mode
};

// The modes a target reads: warm (reused instead where the run has it, the
// plug-in's blocks served too), fresh, or every mode.
enum class ModeOf : std::uint8_t { kWarmest, kFresh, kAny };

// The kinds a target reads: ACGT, every other kind, or IUPAC-rich text.
enum class KindOf : std::uint8_t { kAcgt, kNotAcgt, kIupac };

// The limits that depend on the kernel set a library runs (a vector set
// does more a step, and its library comes nearer its floor), each time over
// another (see kTargets).
struct SetLimits {
  KernelSet set;
  double bytes;    // byte for byte and filters, warm, ACGT, worst of 1 to 64 KiB, x floor
  double numbers;  // codon numbers, the same
  double names;    // codon names, the same
  double at256;    // every method at 256 B (and below), x floor
  double iupac;    // IUPAC-rich text x ACGT at 16 KiB
};

struct Target {
  const char* name;
  const char* methods;                        // which methods, in words
  bool (*applies)(const MethodProfile&);      // the same, on a method's profile
  std::size_t minSize, maxSize;               // sizes 0 (Integers only) and up
  ModeOf mode;
  KindOf kind;
  Against against;
  double limit;                               // for every set, or those without SetLimits
  double SetLimits::*bySet = nullptr;         // the limit for a set that has SetLimits
};

// The tables themselves (targets.cpp).
extern const Target kTargets[];
extern const std::size_t kTargetCount;
extern const SetLimits kSetLimits[];
extern const std::size_t kSetLimitCount;

// The limit of a target for a kernel set.
double LimitFor(const Target& target, KernelSet set);

// One target on one method: its worst case over every row it applies to.
struct Check {
  const Target* target = nullptr;
  const Method* method = nullptr;
  std::string where;  // the worst case: kind, size, mode
  double limit = 0;   // the target's, for the set checked
  double value = 0;
  int cases = 0;
  int met = 0;
};

// Every target checked on the rows of a run of a library that runs `set`,
// in the table's order, each target's methods in the rows' order.
std::vector<Check> CheckTargets(const std::vector<Row>& rows, KernelSet set);

}  // namespace runner::bench
