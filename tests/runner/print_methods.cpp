// print_methods declarations|bench: what the sequence plug-in's method rows
// say the runner shows, one line each, for the transcripts to compare with
// what it shows. declarations: every declaration in registration order (as
// list prints them). bench: the methods the bench times, a row each as its
// --tsv output begins ("row", the name, the input kind, the size of a
// 1-byte run): those that return a String, in their order, the ones on
// Integers alone last.
#include <cstdio>
#include <cstring>

#include "sequence/method_table.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  const bool declarations = argc == 2 && std::strcmp(argv[1], "declarations") == 0;
  const bool bench = argc == 2 && std::strcmp(argv[1], "bench") == 0;
  if (!declarations && !bench) {
    std::fputs("print_methods: usage: print_methods declarations|bench\n", stderr);
    return 2;
  }
  if (declarations) {
    for (const gelvo::MethodInfo& m : gelvo::kMethods) std::printf("%s\n", m.declaration);
    return 0;
  }
  for (const bool onIntegers : {false, true})
    for (const gelvo::MethodInfo& m : gelvo::kMethods)
      if (m.GivesString() && (m.reads == gelvo::Reads::kIntegers) == onIntegers)
        std::printf("row\t%.*s\t%s\n", static_cast<int>(m.name.size()), m.name.data(),
                    onIntegers ? "ints\t0" : "acgt\t1");
  return std::fflush(stdout) == 0 ? 0 : 2;
}
