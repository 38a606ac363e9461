// Timing a plug-in's string methods as whole calls, beside the costs no
// method can avoid: memcpy of the same bytes, the host's copy of a result
// (REALBuildString) and one scratch block written once.
//
// The bench runs its own lean host, not emu::Host: that one records every
// callback, which would show in the figures of small inputs.
#pragma once

#include <string>
#include <vector>

namespace runner {

// Loads the plug-in at `path` with the lean host, in the supervised child,
// times its methods and prints the table (and the targets, met or missed)
// on standard output. `args` are the options after "bench"; see
// BenchUsage(). Returns the process exit status; a fault throws a Failure.
int RunBench(const std::string& path, std::vector<std::string> args);

// The options of the bench command, for bench --help.
std::string BenchUsage();

}  // namespace runner
