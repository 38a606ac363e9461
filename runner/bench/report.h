// The bench's report: the rows as a table or as tab-separated lines, the
// targets met or missed, and its progress on a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "runner/bench/measure.h"
#include "runner/bench/targets.h"

namespace runner::bench {

void PrintTable(const std::vector<Row>& rows);
void PrintTsvRows(const std::vector<Row>& rows);
void PrintTargets(const std::vector<Check>& checks, const char* set, bool tsv);

// One updating line on standard error, when it is a terminal, of what is
// being timed and how many rows of the run are done; nothing otherwise.
class Progress {
 public:
  Progress();
  void Plan(std::size_t rows) { total_ = rows; }
  // Now timing `what` at a size and mode, in round `round` of its samples.
  void At(std::size_t size, Mode mode, const std::string& what, int round);
  void Done(std::size_t rows) { done_ += rows; }
  // Wipes the line.
  void Clear();

 private:
  bool on_;
  std::size_t total_ = 0;
  std::size_t done_ = 0;
  double shown_ = -1;  // when the line was last written
};

}  // namespace runner::bench
