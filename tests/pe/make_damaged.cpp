// make_damaged SOUND_DLL|--small OUTDIR: writes the damaged copies of a
// sound DLL (tests/pe/damaged.h) into OUTDIR as NAME.dll, and
// OUTDIR/cases.txt, one line per copy: NAME, its verdict (refused or
// unloadable) and the pattern of what the runner must say, tab-separated.
// Also OUTDIR/padded.dll: the sound DLL followed by zeros to 600 MiB (a
// sparse file where the file system allows), which must read as sound.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/pe/damaged.h"
#include "tests/pe/small_dll.h"

namespace {

bool Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::puts("usage: make_damaged SOUND_DLL|--small OUTDIR");
    return 0;
  }
  if (argc != 3) {
    std::fputs("make_damaged: usage: make_damaged SOUND_DLL|--small OUTDIR\n", stderr);
    return 2;
  }
  std::vector<std::uint8_t> sound;
  if (std::strcmp(argv[1], "--small") == 0) {
    sound = pe_tests::SmallDll();
  } else {
    std::ifstream in(argv[1], std::ios::binary);
    sound.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::vector<pe_tests::Damaged> cases = pe_tests::DamagedCopies(sound);
  if (cases.empty()) {
    std::fprintf(stderr, "make_damaged: [%s] is no sound DLL\n", argv[1]);
    return 2;
  }
  const std::filesystem::path dir = argv[2];
  std::ofstream list(dir / "cases.txt", std::ios::binary);
  for (const pe_tests::Damaged& c : cases) {
    if (!Write(dir / (c.name + ".dll"), c.bytes)) {
      std::fprintf(stderr, "make_damaged: cannot write [%s]\n", (dir / (c.name + ".dll")).string().c_str());
      return 2;
    }
    list << c.name << '\t' << (c.verdict == pe_tests::Verdict::kRefused ? "refused" : "unloadable") << '\t'
         << c.pattern << '\n';
  }
  // A sound DLL of 65,535 sections, with the small one.
  if (std::strcmp(argv[1], "--small") == 0) {
    if (!Write(dir / "sections_65535_sound.dll", pe_tests::SmallDll(65531))) return 2;
    list << "sections_65535_sound" << '\t' << "sound" << '\t' << "" << '\n';
  }
  std::error_code error;
  if (!Write(dir / "padded.dll", sound)) return 2;
  std::filesystem::resize_file(dir / "padded.dll", std::uintmax_t{600} << 20, error);
  if (error) {
    std::fprintf(stderr, "make_damaged: cannot pad [padded.dll]: %s\n", error.message().c_str());
    return 2;
  }
  return list ? 0 : 2;
}
