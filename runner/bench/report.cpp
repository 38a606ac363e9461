/*
 * Prints what the bench measured and checked: an aligned table for people, or tab-separated lines
 * that start with row or target for programs. Times arrive in seconds and are scaled only as they
 * are printed, and each ratio is a row's time over a base time the same row carries. Progress
 * keeps one terminal line up to date: Plan and Done feed its counts, At redraws it and Clear
 * blanks it.
 */
#include "runner/bench/report.h"

#include <cstdio>

#include "runner/bench/options.h"
#include "runner/bench/timing.h"
#include "runner/output.h"
#include "runner/supervise.h"

namespace runner::bench {
namespace {

// Picks the unit by size: 0.0025 s gives "2.500 ms" and 0.0000025 s gives "2.500 us". A negative
// time, as when a row beats its floor, fails both tests and prints in ns.
std::string TimeName(double s) {
  char text[32];
  if (s >= 1e-3) std::snprintf(text, sizeof text, "%.3f ms", s * 1e3);
  else if (s >= 1e-6) std::snprintf(text, sizeof text, "%.3f us", s * 1e6);
  else std::snprintf(text, sizeof text, "%.1f ns", s * 1e9);
  return text;
}

std::string Ratio(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", x);
  return text;
}

}  // namespace

void PrintTable(const std::vector<Row>& rows) {
  runner::Printf("%-30s %-7s %-8s %-6s %12s %8s %8s %8s %8s %11s %7s\n", "method", "kind", "size", "mode", "time",
              "xmemcpy", "xhost", "xscratch", "xfloor", "over", "batch");
  for (const Row& r : rows) {
    // A memcpy time of 0 marks a row without the large-input bases, so those three ratios print as
    // dashes and the time over the floor is shown instead.
    const bool large = r.memcpySeconds > 0;
    runner::Printf("%-30s %-7s %-8s %-6s %12s %8s %8s %8s %8s %11s %7zu\n", r.method->name.c_str(), r.kind.c_str(),
                SizeName(r.size).c_str(), ModeName(r.mode), TimeName(r.seconds).c_str(),
                large ? Ratio(r.seconds / r.memcpySeconds).c_str() : "-",
                large ? Ratio(r.seconds / r.hostSeconds).c_str() : "-",
                large ? Ratio(r.seconds / r.scratchSeconds).c_str() : "-", Ratio(r.seconds / r.floorSeconds).c_str(),
                large ? "-" : TimeName(r.seconds - r.floorSeconds).c_str(), r.batch);
  }
}

// Times go out in nanoseconds; a base time of 0 prints as 0.00, not as a dash.
void PrintTsvRows(const std::vector<Row>& rows) {
  for (const Row& r : rows)
    runner::Printf("row\t%s\t%s\t%zu\t%s\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%zu\t%zu\n", r.method->name.c_str(),
                r.kind.c_str(), r.size, ModeName(r.mode), r.seconds * 1e9, r.memcpySeconds * 1e9, r.hostSeconds * 1e9,
                r.scratchSeconds * 1e9, r.floorSeconds * 1e9, r.outBytes, r.batch);
}

void PrintTargets(const std::vector<Check>& checks, const char* set, bool tsv) {
  if (!tsv)
    runner::Printf("\nTargets for the %s kernel set (worst case of each method):\n%-35s %-30s %-22s %7s %6s %7s\n", set,
                   "target", "method", "worst case", "value", "limit", "cases");
  std::size_t met = 0;
  for (const Check& c : checks) {
    const bool ok = c.met == c.cases;
    met += ok ? 1 : 0;
    if (tsv)
      runner::Printf("target\t%s\t%s\t%s\t%.3f\t%.2f\t%d\t%d\t%s\n", c.target->name, c.method->name.c_str(),
                     c.where.c_str(), c.value, c.limit, c.met, c.cases, set);
    else
      runner::Printf("%-35s %-30s %-22s %7.2f %6.2f %3d/%-3d %s\n", c.target->name, c.method->name.c_str(),
                  c.where.c_str(), c.value, c.limit, c.met, c.cases, ok ? "met" : "MISSED");
  }
  if (!tsv) runner::Printf("%zu of %zu targets met\n", met, checks.size());
}

Progress::Progress() : on_(HasTerminal()) {}

void Progress::At(std::size_t size, Mode mode, const std::string& what, int round) {
  if (!on_) return;
  const double now = Seconds();
  // shown_ starts at -1, so the first line is written at once; later ones wait until 0.1 s have
  // passed.
  if (shown_ >= 0 && now - shown_ < 0.1) return;
  shown_ = now;
  // Padded over the last line, without escape sequences a console may not
  // take, and short enough not to wrap on an 80-column terminal.
  char line[96];
  // The carriage return and 79 columns make 80 characters, which fit the buffer with the closing
  // null.
  std::snprintf(line, sizeof line, "\r%-79.79s",
                ("bench: " + SizeName(size) + " " + ModeName(mode) + ", " + what + ", round " + std::to_string(round + 1) +
                 ", rows " + std::to_string(done_) + "/" + std::to_string(total_))
                    .c_str());
  ToTerminal(line);
}

void Progress::Clear() {
  if (!on_) return;
  char line[96];
  std::snprintf(line, sizeof line, "\r%79s\r", "");
  ToTerminal(line);
}

}  // namespace runner::bench
