// The bench's measurements: every method on every input of the run, beside
// the costs no method can avoid, as rows.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "runner/bench/host.h"
#include "runner/bench/options.h"

namespace runner::bench {

struct Row {
  const Method* method = nullptr;
  std::string kind;       // an input kind's name, or "ints" for a method of Integers only
  std::size_t size = 0;   // 0: a method of Integers only
  Mode mode = Mode::kWarm;
  double seconds = 0;         // one call
  double memcpySeconds = 0;   // inputs of kSmallLimit and more only
  double hostSeconds = 0;     // REALBuildString of the input's bytes
  double scratchSeconds = 0;  // malloc + copy of the input + free
  double floorSeconds = 0;    // what a call does besides computing (see Usage())
  std::size_t outBytes = 0;
  std::size_t batch = 0;      // calls a sample of the call
};

// Reports what is being timed, on a terminal only.
class Progress;

// Times `methods` as `options` say, into rows in the order they run.
std::vector<Row> Measure(const Options& options, const std::vector<Method>& methods, Progress& progress);

}  // namespace runner::bench
