/*
 * Fetches the system's message for an error code into a fixed buffer and trims its end.
 */
#include "emulator/system_text.h"

#ifdef _WIN32
#include <windows.h>

namespace emu {

std::string SystemText(unsigned long code) {
  char text[512] = {};
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                           sizeof text, nullptr);
  while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n' || text[n - 1] == ' ')) --n;
  // A message of nothing but blanks also falls back to the number.
  return n == 0 ? "error " + std::to_string(code) : std::string(text, n);
}

}  // namespace emu
#endif
