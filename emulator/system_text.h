// The system's words for a Windows error code, for one-line failures.
#pragma once

#ifdef _WIN32
#include <string>

namespace emu {

// The system's message for code, without the line break and blanks it ends
// with; "error N" when the system has none. Inserts such as "%1" are left
// as they are.
std::string SystemText(unsigned long code);

}  // namespace emu
#endif
