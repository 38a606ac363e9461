// The call verb: one registered method called with arguments from the
// command line, its result and ByRef values printed after it.
#pragma once

#include <string>
#include <vector>

#include "emulator/host.h"

namespace runner {

// What follows "plughost LIBRARY" in call's usage line (plughost --help
// and call --help).
inline constexpr char kCallSynopsis[] =
    "call METHOD [--hex | --text] [--canvas WIDTHxHEIGHT] [--png FILE] [--timeout SECONDS] [ARGUMENT...]";

// The usage of call, for call --help.
std::string CallUsage();

// The time limit of a call: its --timeout, or the default. The options
// are read as RunCall reads them, so a fault in them is found before any
// load.
double CallTimeout(const std::string& path, const std::vector<std::string>& words);

// Calls the method words[0] of the plug-in at `path`, loaded in `host`, with
// the options and arguments after it (METHOD --help prints the method's
// declaration and its arguments' forms instead). Returns the exit status;
// a fault throws a Failure.
int RunCall(emu::Host& host, const std::string& path, const std::vector<std::string>& words);

}  // namespace runner
