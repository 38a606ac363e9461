// The call verb: one registered method called with arguments from the
// command line, its result and ByRef values printed after it.
#pragma once

#include <string>
#include <vector>

#include "emulator/host.h"

namespace runner {

// The usage of call, for call --help.
std::string CallUsage();

// Calls the method words[0] of the plug-in at `path`, loaded in `host`, with
// the options and arguments after it (METHOD --help prints the method's
// declaration and its arguments' forms instead). Returns the exit status;
// a fault throws a Failure.
int RunCall(emu::Host& host, const std::string& path, const std::vector<std::string>& words);

}  // namespace runner
