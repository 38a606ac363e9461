// What a plug-in DLL is, read from its file without loading it: version,
// size, SHA-256, PE flags and minimum Windows version, export and imports.
// The same in every build: the file is read by the PE reader, not by the
// system's loader.
#pragma once

#include <ostream>
#include <string>

namespace emu {

// Prints the facts of the DLL at `path` on `out`. Returns the process exit
// status; an error prints one line on stderr and gives 2: the file is
// judged by the same checks, in the same words, as a library about to load.
int PrintDllInfo(const std::string& path, std::ostream& out);

}  // namespace emu
