// A plug-in that crashes takes the runner with it; what the runner says
// then is one line naming the library, what it was doing there and the
// fault, and it exits with status 2 like any other failure.
#pragma once

#include <string>

namespace runner {

// Installs the handler (once, first thing in main).
void CatchCrashes();

// The line a crash from now on prints, e.g. "plughost: the plug-in [x.dll]
// crashed in Foo"; the handler appends ": exception 0xC0000005 at 0x..."
// (": signal 0xB at 0x..." natively). The line is made up front, so the
// handler only appends two numbers and writes it.
void SetCrashLine(const std::string& line);

}  // namespace runner
