// pe_readonly FILE SECTION: clears the write flag of one section of a PE
// file in place and sets the header's checksum again. GNU ld and objcopy
// always mark .rsrc writable, though nothing writes a resource after load;
// the loader maps a section as its header says.
#include <cstdio>
#include <cstring>
#include <string>

#include "pe/patch.h"

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::puts("usage: pe_readonly FILE SECTION   (clears the section's write flag, sets the checksum again)");
    return 0;
  }
  if (argc != 3) {
    std::fputs("pe_readonly: usage: pe_readonly FILE SECTION\n", stderr);
    return 2;
  }
  const std::string error = pe::ClearSectionWrite(argv[1], argv[2]);
  if (error.empty()) return 0;
  std::fprintf(stderr, "pe_readonly: %s\n", error.c_str());
  return 2;
}
