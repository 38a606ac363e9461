// The bench's targets, in one table: which methods, at which sizes, kinds
// and modes, which ratio, and its limit. A missed target is reported, not a
// failure of the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runner/bench/measure.h"
#include "sequence/method_table.h"

namespace emu::bench {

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

struct Target {
  const char* name;
  const char* methods;                        // which methods, in words
  bool (*applies)(const gelvo::MethodInfo&);  // the same, on a method's row
  std::size_t minSize, maxSize;               // sizes 0 (Integers only) and up
  ModeOf mode;
  KindOf kind;
  Against against;
  double limit;
};

// The table itself (targets.cpp).
extern const Target kTargets[];
extern const std::size_t kTargetCount;

// One target on one method: its worst case over every row it applies to.
struct Check {
  const Target* target = nullptr;
  const Method* method = nullptr;
  std::string where;  // the worst case: kind, size, mode
  double value = 0;
  int cases = 0;
  int met = 0;
};

// Every target checked on the rows of a run, in the table's order, each
// target's methods in the rows' order.
std::vector<Check> CheckTargets(const std::vector<Row>& rows);

}  // namespace emu::bench
