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

// The hidden verb of a child runner that only loads the library, and the
// status it exits with once the load came back. A process that the system
// ends under Wine exits with status 0, so 0 cannot say the load came back.
inline constexpr char kLoadOnlyVerb[] = "__load-only";
inline constexpr int kLoadCameBack = 3;

// Under Windows, loads the library at PATH in a child runner first: a
// library whose entry leaves the stack pointer nowhere kills the process
// before any handler in it can run (the system has no stack to dispatch
// the fault on). Returns once the child's load came back, whether it
// loaded the library or not; else exits with status 2, the one line said
// by the child's handler when it caught the crash, or here. Natively it
// does nothing: the handler runs on a stack of its own. A file that the
// checks before loading refuse starts no child.
void LoadInChildFirst(const std::string& path);

}  // namespace runner
