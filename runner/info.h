// What a plug-in DLL is, read from its file without loading it: version,
// size, SHA-256, PE flags and minimum Windows version, export and imports.
// The same in every build: the file is read by the PE reader, not by the
// system's loader.
#pragma once

#include <ostream>
#include <string>

namespace runner {

inline constexpr const char kInfoUsage[] =
    "usage: plughost LIBRARY info\n"
    "\n"
    "Prints what the DLL at LIBRARY is, read from its file without loading it: its version, size,\n"
    "SHA-256, PE flags and minimum Windows version, its export and its imports.\n";

// Prints the facts of the DLL at `path` on `out`; returns the exit status.
// A file that is no sound PE file throws a Failure: it is judged by the same
// checks, in the same words, as a library about to load.
int PrintDllInfo(const std::string& path, std::ostream& out);

}  // namespace runner
