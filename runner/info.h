// What a plug-in DLL is, read from its file without loading it: version,
// size, SHA-256, PE flags and minimum Windows version, export and imports.
#pragma once

#include <ostream>
#include <string>

namespace emu {

// Prints the facts of the DLL at `path` on `out`. Returns the process exit
// status; an error prints on stderr and gives 2.
int PrintDllInfo(const std::string& path, std::ostream& out);

}  // namespace emu
