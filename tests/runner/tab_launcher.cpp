// tab_launcher PROGRAM ARG...: starts PROGRAM with a command line whose
// words are parted by tabs, not spaces, as a Windows program may start
// another, and exits with its status (3 when it cannot start it). The
// words must hold no blank or quote. Windows only.
#include <windows.h>

#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 3;
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += '\t';
    line += argv[i];
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  if (!CreateProcessA(argv[1], line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child)) return 3;
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 3;
  GetExitCodeProcess(child.hProcess, &status);
  return static_cast<int>(status);
}
