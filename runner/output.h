// The runner's standard streams: everything the runner prints on standard
// output goes through std::cout, whose writes are checked, so a full disk,
// a closed standard output, a short write or a reader that went away is a
// failure, never a silent success.
#pragma once

namespace runner {

// First thing in main. Standard output is written with the system's own
// calls, each write checked to its last byte; a standard stream that is
// closed is held by a descriptor that refuses its direction (so that no
// file the runner opens takes its place, and writes to a closed standard
// output fail as writes); a write past a file size limit fails rather than
// ending the process. Natively a reader that goes away still ends the
// runner by SIGPIPE, as it ends the system's own tools.
void GuardStandardStreams();

// Flushes standard output; throws a Failure ("cannot write standard
// output: REASON") if any write to it failed.
void CheckOutput();

// printf onto std::cout (Clang knows the C99 formats as printf's, GCC as
// gnu_printf's on Windows).
#if defined(__clang__)
[[gnu::format(printf, 1, 2)]]
#else
[[gnu::format(gnu_printf, 1, 2)]]
#endif
void Printf(const char* format, ...);

}  // namespace runner
