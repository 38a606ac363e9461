#include "runner/bench.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#ifdef PLUGHOST_REUSE_BLOCKS
#include "emulator/allocation_hooks.h"
#endif
#include "emulator/call_shape.h"
#include "emulator/callback_table.h"
#include "emulator/declaration.h"
#include "emulator/library.h"
#include "emulator/string_record.h"
#include "frame/host_abi.h"
#include "sequence/core/alphabet.h"
#include "sequence/method_table.h"

namespace emu {
namespace {

using shape::I;
using shape::S;

constexpr const char kUsage[] =
    "usage: plughost LIBRARY bench [--sizes LIST] [--kinds LIST] [--modes LIST] [--methods LIST]\n"
    "                              [--min-time SECONDS] [--seed N] [--tsv]\n"
    "\n"
    "Times every registered method that returns a String, as whole calls, beside memcpy of the\n"
    "same bytes, the host's copy alone (REALBuildString) and one new scratch block written once\n"
    "(malloc + write + free), and prints each as a ratio to them (best of the repeats):\n"
    "  xmemcpy, xhost, xscratch: x each of those;\n"
    "  xfloor: x what the method does besides computing: its one scratch block of the input's\n"
    "    size written once (new, or in mode reused the reused block), and the host's copy of\n"
    "    the input's size; on inputs under 1 KiB, x the host's copy of the result plus one\n"
    "    malloc and free of the input's size; `over` is the difference.\n"
    "Then each target, met or missed, by its worst case.\n"
    "  --sizes   input sizes in bytes, K or M for KiB and MiB (default 1,16,256,1M,16M,64M);\n"
    "            sizes under 1 KiB are timed per call in batches, on ACGT only\n"
    "  --kinds   acgt,lower,iupac,n-rich,fasta,genbank (default all; fasta: 60 bases a line,\n"
    "            genbank: numbered lines of six groups of ten bases; base-code methods take\n"
    "            the codes of the same letters, and have no lower case, fasta or genbank)\n"
    "  --modes   warm: REALBuildString copies into one reused block, already touched;\n"
    "            reused: warm, and the plug-in's own blocks are served from a pool of\n"
    "            reused, touched blocks through its imports (the DLL only; sizes of 1 KiB up);\n"
    "            fresh: a new block each call (default all three where they run)\n"
    "  --methods names of methods to time (default every String method)\n"
    "  --min-time  seconds each figure is repeated for at least (default 0.2); best time is kept\n"
    "  --seed    seed of the input generator (default 1)\n"
    "  --tsv     tab-separated rows and targets, for tools/bench-methods\n";

struct Failure {
  std::string message;
};
[[noreturn]] void Fail(const std::string& message) { throw Failure{message}; }

// ---------------------------------------------------------------------------
// Clock and optimisation barriers.

double Seconds() {
#ifdef _WIN32
  LARGE_INTEGER frequency;
  LARGE_INTEGER count;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&count);
  return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
#else
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
#endif
}

// Makes the compiler assume `p` and the memory behind it are used, so that a
// malloc/free pair or a write through it is not optimised away.
inline void Escape(const void* p) { asm volatile("" : : "r"(p) : "memory"); }

bool StderrIsTerminal() {
#ifdef _WIN32
  return _isatty(_fileno(stderr)) != 0;
#else
  return isatty(2) != 0;
#endif
}

// ---------------------------------------------------------------------------
// The lean host: a resolver with the three callbacks the sequence plug-in
// asks for, and host strings made without any record keeping.

// kReused: warm, and the plug-in's own blocks reused too (allocations::Reuse).
enum class Mode { kWarm, kReused, kFresh };

struct LeanHost {
  Mode mode = Mode::kWarm;
  int versionCalls = 0;
  std::vector<const host::MethodDefinition*> definitions;
  // Warm mode: every result goes into this one record and block, which only
  // grows (outside the timed calls; see Prepare).
  host::StringRecord warmRecord{};
  char* warmBlock = nullptr;
  std::size_t warmCapacity = 0;
};

LeanHost g_host;

void HOST_CDECL RegisterPluginVersion(std::int32_t) { ++g_host.versionCalls; }

void HOST_CDECL PluginRegisterMethod(const host::MethodDefinition* definition) {
  if (definition != nullptr) g_host.definitions.push_back(definition);
}

// Room in the warm block for `length` bytes of text, the block touched.
bool GrowWarm(std::size_t length) {
  if (length + 1 <= g_host.warmCapacity) return true;
  std::free(g_host.warmBlock);
  g_host.warmCapacity = 0;
  g_host.warmBlock = static_cast<char*>(std::malloc(length + 1));
  if (g_host.warmBlock == nullptr) return false;
  std::memset(g_host.warmBlock, 1, length + 1);
  g_host.warmCapacity = length + 1;
  return true;
}

host::String HOST_CDECL BuildString(const void* bytes, std::int32_t length) {
  if (length < 0 || (bytes == nullptr && length != 0)) return nullptr;
  const std::size_t n = static_cast<std::size_t>(length);
  if (g_host.mode != Mode::kFresh) {
    if (!GrowWarm(n)) return nullptr;
    return FillRecord(g_host.warmRecord, g_host.warmBlock, bytes, n);
  }
  // Fresh: the record and its text in one new block.
  char* block = static_cast<char*>(std::malloc(sizeof(host::StringRecord) + host::kTextOffset + n));
  if (block == nullptr) return nullptr;
  return FillRecord(*new (block) host::StringRecord, block + sizeof(host::StringRecord), bytes, n);
}

void Release(host::String s) {
  if (s != nullptr && s != &g_host.warmRecord) std::free(s);
}

// The three callbacks the sequence plug-in asks for; no others.
const emu::OfferedCallback kOffered[] = {
    emu::Offer<host::RegisterPluginVersion>(&RegisterPluginVersion),
    emu::Offer<host::PluginRegisterMethod>(&PluginRegisterMethod),
    emu::Offer<host::BuildString>(&BuildString),
};

void* HOST_CDECL Resolve(const char* name) { return name == nullptr ? nullptr : emu::Lookup(kOffered, name); }

// An input string owned by the bench, laid out as the host lays out its own:
// one byte before the text.
class Input {
 public:
  explicit Input(std::size_t size) : storage_(host::kTextOffset + size, '\x01') {
    FillRecord(record_, storage_.data(), nullptr, size);
  }
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  host::String handle() { return &record_; }
  char* bytes() { return storage_.data() + host::kTextOffset; }
  std::size_t size() const { return storage_.size() - host::kTextOffset; }

 private:
  std::string storage_;
  host::StringRecord record_{};
};

// ---------------------------------------------------------------------------
// The methods, from their declarations.

enum class Shape { kString, kStringInteger, kIntegers };

struct Method {
  std::string name;
  const void* function = nullptr;
  Shape shape = Shape::kString;
  bool codes = false;     // its String parameter takes base codes
  double warmLimit = 2.1;  // target for warm whole calls, x memcpy
};

// Every method that returns a String, in registration order, with what its
// row in the sequence plug-in's method table says it reads (base codes or
// sequence text) and gives: a method on sequence text that gives codon
// numbers or names converts the text into base codes a piece at a time
// before its own work, and codon-name methods write three bytes per codon;
// every method has one scratch block of the input's size.
std::vector<Method> StringMethods() {
  std::vector<Method> out;
  for (const host::MethodDefinition* definition : g_host.definitions) {
    if (definition->declaration == nullptr) continue;
    const std::optional<Declaration> d = ParseDeclaration(definition->declaration);
    if (!d || d->result != Kind::kString) continue;
    Method m;
    m.name = d->name;
    m.function = definition->function;
    const std::string letters = d->Shape();
    if (letters == shape::Of<S, S>()) m.shape = Shape::kString;
    else if (letters == shape::Of<S, S, I>()) m.shape = Shape::kStringInteger;
    else if (letters == shape::Of<S, I, I, I>()) m.shape = Shape::kIntegers;
    else {
      std::fprintf(stderr, "plughost bench: %s has call shape %s; not timed\n", m.name.c_str(), letters.c_str());
      continue;
    }
    const gelvo::MethodInfo* info = gelvo::FindMethod(m.name);
    if (info == nullptr) {
      std::fprintf(stderr, "plughost bench: %s is not a method of the sequence plug-in; not timed\n", m.name.c_str());
      continue;
    }
    m.codes = info->reads == gelvo::Reads::kCodes;
    const bool names = info->gives == gelvo::Gives::kAminoNames;
    // Letters to codons, then codon names, allow more than byte for byte.
    if (info->reads == gelvo::Reads::kText && (names || info->gives == gelvo::Gives::kCodonNumbers))
      m.warmLimit = names ? 3.3 : 2.6;
    else if (names)
      m.warmLimit = 3.0;
    out.push_back(std::move(m));
  }
  return out;
}

host::String Invoke(const Method& m, host::String in) {
  switch (m.shape) {
    case Shape::kString: return shape::As<S, S>(m.function)(in);
    case Shape::kStringInteger: return shape::As<S, S, I>(m.function)(in, 0);
    case Shape::kIntegers:
      return shape::As<S, I, I, I>(m.function)(1, 2, 4);
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Inputs, from a seeded generator.

// A kind of input text; not emu::Kind, the kind of a declared host type.
enum class InputKind { kAcgt, kLower, kIupac, kNRich, kFasta, kGenbank };
constexpr const char* kKindNames[] = {"acgt", "lower", "iupac", "n-rich", "fasta", "genbank"};

// Every kind, in the order of kKindNames.
std::vector<InputKind> AllKinds() {
  std::vector<InputKind> all;
  for (std::size_t k = 0; k < std::size(kKindNames); ++k) all.push_back(static_cast<InputKind>(k));
  return all;
}

// Kinds that only text has: its case and its layout.
bool TextOnly(InputKind kind) {
  return kind == InputKind::kLower || kind == InputKind::kFasta || kind == InputKind::kGenbank;
}

// The bases of `text` (n bytes, already random) laid out as a record:
// FASTA, a header line then 60 bases a line; GenBank, lines of the number
// of their first base in nine columns, then six groups of ten lower-case
// bases, each after a space. Cut at n bytes.
void LayOut(InputKind kind, std::size_t n, char* text) {
  const std::string bases(text, n);
  std::string out;
  out.reserve(n + 80);
  std::size_t next = 0;
  if (kind == InputKind::kFasta) {
    out = ">bench sequence\n";
    while (out.size() < n) {
      out.append(bases, next % n, 60);
      out += '\n';
      next += 60;
    }
  } else {
    char number[16];
    while (out.size() < n) {
      std::snprintf(number, sizeof number, "%9zu", next + 1);
      out += number;
      for (int group = 0; group < 6; ++group, next += 10) {
        out += ' ';
        for (std::size_t i = 0; i < 10; ++i) out += static_cast<char>(bases[(next + i) % n] | 0x20);
      }
      out += '\n';
    }
  }
  std::memcpy(text, out.data(), n);
}

// Writes n bytes of sequence text of a kind; the same seed, kind and size
// give the same text.
void MakeText(InputKind kind, std::size_t n, std::uint32_t seed, char* text) {
  std::mt19937 rng(seed * 7919u + static_cast<std::uint32_t>(kind) * 104729u + static_cast<std::uint32_t>(n));
  const char* bases = kind == InputKind::kLower ? "acgt" : "ACGT";
  for (std::size_t i = 0; i < n; i += 16) {
    std::uint32_t r = static_cast<std::uint32_t>(rng());
    for (std::size_t j = i; j < std::min(n, i + 16); ++j, r >>= 2) text[j] = bases[r & 3u];
  }
  if (kind == InputKind::kIupac) {
    // 5% of the positions: an ambiguity letter or a gap.
    static constexpr char kOthers[] = "RYSWKMBDHVN-";
    std::uniform_int_distribution<std::size_t> position(0, n - 1);
    for (std::size_t k = 0; k < n / 20; ++k) text[position(rng)] = kOthers[rng() % 12];
  }
  if (kind == InputKind::kFasta || kind == InputKind::kGenbank) LayOut(kind, n, text);
  if (kind == InputKind::kNRich) {
    // Runs of N of 1 to 100 kb, about 30% of the positions: the gaps between
    // runs average 7/3 of the runs' mean length.
    std::uniform_int_distribution<std::size_t> run(1, 100000);
    std::uniform_int_distribution<std::size_t> gap(0, 233333);
    for (std::size_t p = gap(rng); p < n; p += gap(rng)) {
      const std::size_t end = std::min(n, p + run(rng));
      std::fill(text + p, text + end, 'N');
      p = end;
    }
  }
}

// The input of a kind: its text, or the base codes of that text.
void MakeInput(InputKind kind, bool codes, std::uint32_t seed, Input& input) {
  MakeText(kind, input.size(), seed, input.bytes());
  if (!codes) return;
  char* p = input.bytes();
  for (std::size_t i = 0; i < input.size(); ++i)
    p[i] = static_cast<char>(seq::LetterToCode(static_cast<unsigned char>(p[i])));
}

// ---------------------------------------------------------------------------
// Timing.

// The best time of `run`, repeated until `minTime` has passed and at least
// five times. `after` runs after each timed run, outside the time.
template <class Run, class After>
double Best(double minTime, Run run, After after) {
  double best = 1e30;
  double total = 0;
  for (int reps = 0; reps < 5 || (total < minTime && reps < 100000); ++reps) {
    const double start = Seconds();
    run();
    const double elapsed = Seconds() - start;
    after();
    best = std::min(best, elapsed);
    total += elapsed;
  }
  return best;
}

// Small inputs: the best time per call over batches of calls.
constexpr int kBatch = 512;

struct Row {
  std::string method;
  std::string kind;
  std::size_t size = 0;   // 0: a method of Integers only
  Mode mode = Mode::kWarm;
  double seconds = 0;
  double memcpySeconds = 0;   // large inputs only
  double hostSeconds = 0;     // REALBuildString of the same bytes
  double scratchSeconds = 0;  // malloc + write + free of the same size
  double floorSeconds = 0;    // large: each scratch block written once + host copy; small: the unavoidable part
  std::size_t outBytes = 0;
};

constexpr std::size_t kSmallLimit = 1024;

const char* ModeName(Mode m) { return m == Mode::kWarm ? "warm" : m == Mode::kReused ? "reused" : "fresh"; }

// Serving the plug-in's own blocks from the reused pool, where the runner
// can: through the DLL's imports. False when it cannot.
bool ReuseBlocks([[maybe_unused]] bool on) {
#ifdef PLUGHOST_REUSE_BLOCKS
  return allocations::Reuse(on);
#else
  return false;
#endif
}

bool InstallReuse([[maybe_unused]] const void* addressInLibrary) {
#ifdef PLUGHOST_REUSE_BLOCKS
  return !allocations::Install(addressInLibrary) && allocations::Reuse(false);
#else
  return false;
#endif
}

// The plug-in's blocks come from the reused pool in mode reused only.
void SetMode(Mode mode) {
  g_host.mode = mode;
  ReuseBlocks(mode == Mode::kReused);
}

std::string SizeName(std::size_t n) {
  if (n == 0) return "-";
  if (n >= (1u << 20) && n % (1u << 20) == 0) return std::to_string(n >> 20) + " MiB";
  if (n >= 1024 && n % 1024 == 0) return std::to_string(n >> 10) + " KiB";
  return std::to_string(n) + " B";
}

std::string TimeName(double s) {
  char text[32];
  if (s >= 1e-3) std::snprintf(text, sizeof text, "%.2f ms", s * 1e3);
  else if (s >= 1e-6) std::snprintf(text, sizeof text, "%.2f us", s * 1e6);
  else std::snprintf(text, sizeof text, "%.0f ns", s * 1e9);
  return text;
}

struct Options {
  std::vector<std::size_t> sizes{1, 16, 256, 1u << 20, 16u << 20, 64u << 20};
  std::vector<InputKind> kinds = AllKinds();
  std::vector<Mode> modes{Mode::kWarm, Mode::kReused, Mode::kFresh};
  bool modesChosen = false;
  std::vector<std::string> methods;
  double minTime = 0.2;
  std::uint32_t seed = 1;
  bool tsv = false;
};

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    if (comma > start) items.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return items;
}

std::size_t ParseSize(const std::string& text) {
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  const std::string unit = text.substr(digits);
  if (digits == 0 || digits > 6 || !(unit.empty() || unit == "K" || unit == "M"))
    Fail("--sizes wants sizes such as 256, 64K or 16M, got [" + text + "]");
  std::size_t n = std::stoul(text.substr(0, digits));
  if (unit == "K") n <<= 10;
  if (unit == "M") n <<= 20;
  if (n == 0 || n > (256u << 20)) Fail("--sizes: " + text + " is out of range (1 byte to 256M)");
  return n;
}

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--tsv") {
      o.tsv = true;
      continue;
    }
    if (i + 1 >= args.size()) Fail(a == "--sizes" || a == "--kinds" || a == "--modes" || a == "--methods" ||
                                           a == "--min-time" || a == "--seed"
                                       ? a + " needs a value"
                                       : "unknown bench option [" + a + "]\n" + kUsage);
    const std::string& v = args[++i];
    if (a == "--sizes") {
      o.sizes.clear();
      for (const std::string& s : SplitList(v)) o.sizes.push_back(ParseSize(s));
    } else if (a == "--kinds") {
      o.kinds.clear();
      for (const std::string& s : SplitList(v)) {
        const auto* found = std::find_if(std::begin(kKindNames), std::end(kKindNames),
                                         [&](const char* k) { return s == k; });
        if (found == std::end(kKindNames)) Fail("--kinds: no input kind [" + s + "]");
        o.kinds.push_back(static_cast<InputKind>(found - std::begin(kKindNames)));
      }
      if (std::find(o.kinds.begin(), o.kinds.end(), InputKind::kAcgt) == o.kinds.end())
        o.kinds.insert(o.kinds.begin(), InputKind::kAcgt);  // the others are compared with it
    } else if (a == "--modes") {
      o.modes.clear();
      o.modesChosen = true;
      for (const std::string& s : SplitList(v)) {
        if (s == "warm") o.modes.push_back(Mode::kWarm);
        else if (s == "reused") o.modes.push_back(Mode::kReused);
        else if (s == "fresh") o.modes.push_back(Mode::kFresh);
        else Fail("--modes: no mode [" + s + "] (warm, reused, fresh)");
      }
    } else if (a == "--methods") {
      o.methods = SplitList(v);
    } else if (a == "--min-time") {
      char* end = nullptr;
      o.minTime = std::strtod(v.c_str(), &end);
      if (end == v.c_str() || *end != '\0' || o.minTime < 0 || o.minTime > 60) Fail("--min-time wants seconds, got [" + v + "]");
    } else if (a == "--seed") {
      char* end = nullptr;
      o.seed = static_cast<std::uint32_t>(std::strtoul(v.c_str(), &end, 10));
      if (end == v.c_str() || *end != '\0') Fail("--seed wants a number, got [" + v + "]");
    } else {
      Fail("unknown bench option [" + a + "]\n" + kUsage);
    }
  }
  std::sort(o.sizes.begin(), o.sizes.end());
  o.sizes.erase(std::unique(o.sizes.begin(), o.sizes.end()), o.sizes.end());
  return o;
}

class Bench {
 public:
  Bench(const Options& options, std::vector<Method> methods) : o_(options), methods_(std::move(methods)) {}

  void Run() {
    bool small = false;
    for (std::size_t n : o_.sizes) {
      if (n < kSmallLimit) {
        small = true;
        RunSmall(n);
      } else {
        RunLarge(n);
      }
    }
    if (small)
      for (const Method& m : methods_)
        if (m.shape == Shape::kIntegers) RunIntegers(m);
  }

  const std::vector<Row>& rows() const { return rows_; }

 private:
  // One call, untimed, to size the warm block and read the result's length.
  std::size_t Prepare(const Method& m, host::String in) {
    const host::String r = Invoke(m, in);
    if (r == nullptr) Fail(m.name + " returned a null string: no result to time");
    const std::size_t length = static_cast<std::size_t>(r->length);
    Release(r);
    if (g_host.mode != Mode::kFresh && !GrowWarm(length)) Fail("out of memory for the host's block");
    return length;
  }

  // Large inputs: for each method, rounds of one memcpy, one host copy, one
  // scratch block, one floor and one call on each kind of input, until each
  // has run five times and the calls for the minimum time on each kind. Taking them in turn lets a
  // change in the machine's load touch all of them alike, so that their
  // ratios hold.
  void RunLarge(std::size_t n) {
    for (Mode mode : o_.modes) {
      SetMode(mode);
      Input source(n);
      MakeInput(InputKind::kAcgt, false, o_.seed, source);
      if (mode != Mode::kFresh && !GrowWarm(n)) Fail("out of memory for the " + SizeName(n) + " baselines");

      for (const bool codes : {false, true}) {
        std::vector<InputKind> kinds;
        for (InputKind kind : o_.kinds)
          if (!(codes && TextOnly(kind))) kinds.push_back(kind);
        bool any = false;
        for (const Method& m : methods_) any = any || (m.shape != Shape::kIntegers && m.codes == codes);
        if (!any || kinds.empty()) continue;
        std::vector<std::unique_ptr<Input>> inputs;
        for (InputKind kind : kinds) {
          inputs.push_back(std::make_unique<Input>(n));
          MakeInput(kind, codes, o_.seed, *inputs.back());
        }
        for (const Method& m : methods_) {
          if (m.shape == Shape::kIntegers || m.codes != codes) continue;
          std::vector<Row> rows;
          for (std::size_t k = 0; k < kinds.size(); ++k) {
            rows.push_back(Row{m.name, kKindNames[static_cast<int>(kinds[k])], n, mode});
            rows.back().outBytes = Prepare(m, inputs[k]->handle());
          }
          Rounds(m, source, inputs, rows);
          for (Row& row : rows) {
            rows_.push_back(row);
            Progress(row);
          }
        }
      }
    }
    SetMode(Mode::kWarm);
  }

  void Rounds(const Method& m, Input& source, std::vector<std::unique_ptr<Input>>& inputs, std::vector<Row>& rows) {
    const std::size_t n = source.size();
    char* copy = static_cast<char*>(std::malloc(n));
    if (copy == nullptr) Fail("out of memory for the " + SizeName(n) + " baselines");
    std::memset(copy, 0, n);
    // Mode reused: the floor's block, touched once like the pool's.
    char* reused = nullptr;
    if (g_host.mode == Mode::kReused) {
      reused = static_cast<char*>(std::malloc(n));
      if (reused == nullptr) Fail("out of memory for the " + SizeName(n) + " baselines");
      std::memset(reused, 0, n);
    }
    const auto time = [](auto run) {
      const double start = Seconds();
      run();
      return Seconds() - start;
    };
    double memcpyBest = 1e30;
    double hostBest = 1e30;
    double scratchBest = 1e30;
    double floorBest = 1e30;
    std::vector<double> best(rows.size(), 1e30);
    double callTime = 0;
    for (int round = 0; round < 5 || (callTime < o_.minTime * static_cast<double>(rows.size()) && round < 100000);
         ++round) {
      memcpyBest = std::min(memcpyBest, time([&] { std::memcpy(copy, source.bytes(), n); Escape(copy); }));
      host::String built = nullptr;
      hostBest = std::min(hostBest, time([&] {
        built = BuildString(source.bytes(), static_cast<std::int32_t>(n));
        Escape(built);
      }));
      Release(built);
      scratchBest = std::min(scratchBest, time([&] {
        void* p = std::malloc(n);
        if (p != nullptr) std::memset(p, 0x5a, n);
        Escape(p);
        std::free(p);
      }));
      // The floor: the method's scratch block written once (new, or the
      // reused one in mode reused), the host's copy, then the block's
      // release, in the method's order, so that the allocator treats both
      // alike.
      host::String result = nullptr;
      floorBest = std::min(floorBest, time([&] {
        void* block = reused != nullptr ? reused : std::malloc(n);
        if (block != nullptr) std::memset(block, 0x5a, n);
        result = BuildString(block != nullptr ? block : source.bytes(), static_cast<std::int32_t>(n));
        Escape(result);
        if (block != reused) std::free(block);
      }));
      Release(result);
      for (std::size_t k = 0; k < rows.size(); ++k) {
        host::String r = nullptr;
        const double t = time([&] { r = Invoke(m, inputs[k]->handle()); Escape(r); });
        Release(r);
        best[k] = std::min(best[k], t);
        callTime += t;
      }
    }
    std::free(copy);
    std::free(reused);
    for (std::size_t k = 0; k < rows.size(); ++k) {
      rows[k].seconds = best[k];
      rows[k].memcpySeconds = memcpyBest;
      rows[k].hostSeconds = hostBest;
      rows[k].scratchSeconds = scratchBest;
      rows[k].floorSeconds = floorBest;
    }
  }

  // The unavoidable part of a call on a small input: the host's copy of the
  // result, and one allocation and release of a block of the input's size,
  // in the order a method makes them.
  double Unavoidable(std::size_t inSize, std::size_t outSize) {
    std::vector<char> bytes(outSize + 1, 'A');
    std::vector<host::String> built(kBatch);
    return Best(o_.minTime, [&] {
      for (int i = 0; i < kBatch; ++i) {
        void* p = std::malloc(inSize);
        Escape(p);
        built[static_cast<std::size_t>(i)] = BuildString(bytes.data(), static_cast<std::int32_t>(outSize));
        std::free(p);
      }
    }, [&] { for (host::String s : built) Release(s); }) / kBatch;
  }

  double PerCall(const Method& m, host::String in) {
    std::vector<host::String> results(kBatch);
    return Best(o_.minTime, [&] {
      for (int i = 0; i < kBatch; ++i) results[static_cast<std::size_t>(i)] = Invoke(m, in);
      Escape(results.data());
    }, [&] { for (host::String s : results) Release(s); }) / kBatch;
  }

  void RunSmall(std::size_t n) {
    Input text(n);
    Input codes(n);
    MakeInput(InputKind::kAcgt, false, o_.seed, text);
    MakeInput(InputKind::kAcgt, true, o_.seed, codes);
    for (Mode mode : o_.modes) {
      if (mode == Mode::kReused) continue;  // a small call faults no page in
      SetMode(mode);
      for (const Method& m : methods_) {
        if (m.shape == Shape::kIntegers) continue;
        Input& input = m.codes ? codes : text;
        Row row{m.name, "acgt", n, mode};
        row.outBytes = Prepare(m, input.handle());
        row.seconds = PerCall(m, input.handle());
        row.floorSeconds = Unavoidable(n, row.outBytes);
        rows_.push_back(row);
        Progress(row);
      }
    }
  }

  // A method of Integers only builds its result in a fixed block.
  void RunIntegers(const Method& m) {
    constexpr std::size_t kBlock = 64;
    for (Mode mode : o_.modes) {
      if (mode == Mode::kReused) continue;
      SetMode(mode);
      Row row{m.name, "ints", 0, mode};
      row.outBytes = Prepare(m, nullptr);
      row.seconds = PerCall(m, nullptr);
      row.floorSeconds = Unavoidable(kBlock, row.outBytes);
      rows_.push_back(row);
      Progress(row);
    }
  }

  // The figure just taken, over the last one, on a terminal only.
  void Progress(const Row& row) const {
    if (!StderrIsTerminal()) return;
    std::fprintf(stderr, "\r%-32s %-7s %-8s %-5s %-11s", row.method.c_str(), row.kind.c_str(),
                 SizeName(row.size).c_str(), ModeName(row.mode), TimeName(row.seconds).c_str());
    std::fflush(stderr);
  }

  const Options& o_;
  std::vector<Method> methods_;
  std::vector<Row> rows_;
};

// ---------------------------------------------------------------------------
// The report.

std::string Ratio(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", x);
  return text;
}

void PrintTable(const std::vector<Row>& rows) {
  std::printf("%-30s %-7s %-8s %-5s %11s %8s %8s %8s %8s %9s\n", "method", "kind", "size", "mode", "time",
              "xmemcpy", "xhost", "xscratch", "xfloor", "over");
  for (const Row& r : rows) {
    const bool large = r.memcpySeconds > 0;
    std::printf("%-30s %-7s %-8s %-5s %11s %8s %8s %8s %8s %9s\n", r.method.c_str(), r.kind.c_str(),
                SizeName(r.size).c_str(), ModeName(r.mode), TimeName(r.seconds).c_str(),
                large ? Ratio(r.seconds / r.memcpySeconds).c_str() : "-",
                large ? Ratio(r.seconds / r.hostSeconds).c_str() : "-",
                large ? Ratio(r.seconds / r.scratchSeconds).c_str() : "-",
                Ratio(r.seconds / r.floorSeconds).c_str(),
                large ? "-" : TimeName(r.seconds - r.floorSeconds).c_str());
  }
}

void PrintTsvRows(const std::vector<Row>& rows) {
  for (const Row& r : rows)
    std::printf("row\t%s\t%s\t%zu\t%s\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%zu\n", r.method.c_str(), r.kind.c_str(), r.size,
                ModeName(r.mode), r.seconds * 1e9, r.memcpySeconds * 1e9, r.hostSeconds * 1e9,
                r.scratchSeconds * 1e9, r.floorSeconds * 1e9, r.outBytes);
}

// One target, checked on every case it applies to; the worst case stands
// for the method.
struct Check {
  std::string target;
  std::string method;
  std::string where;
  double value = 0;
  double limit = 0;
  int cases = 0;
  int met = 0;
};

void Add(std::map<std::pair<std::string, std::string>, Check>& checks, std::vector<std::pair<std::string, std::string>>& order,
         const std::string& target, const Row& r, double value, double limit, const std::string& where) {
  const auto key = std::make_pair(target, r.method);
  auto it = checks.find(key);
  if (it == checks.end()) {
    it = checks.emplace(key, Check{target, r.method, where, value, limit, 0, 0}).first;
    order.push_back(key);
  }
  Check& c = it->second;
  ++c.cases;
  if (value <= limit) ++c.met;
  if (value / limit > c.value / c.limit) {
    c.value = value;
    c.limit = limit;
    c.where = where;
  }
}

std::vector<Check> Targets(const std::vector<Row>& rows, const std::vector<Method>& methods) {
  std::map<std::pair<std::string, std::string>, Check> checks;
  std::vector<std::pair<std::string, std::string>> order;
  const auto find = [&](const Row& like, const std::string& kind, std::size_t size) -> const Row* {
    for (const Row& r : rows)
      if (r.method == like.method && r.kind == kind && r.size == size && r.mode == like.mode) return &r;
    return nullptr;
  };
  const auto where = [](const Row& r) { return r.kind + " " + SizeName(r.size) + " " + ModeName(r.mode); };
  // The warm target counts the host's and the plug-in's blocks reused where
  // the run has that mode, else the host's alone.
  const bool reused = std::any_of(rows.begin(), rows.end(), [](const Row& r) { return r.mode == Mode::kReused; });
  const Mode warmMode = reused ? Mode::kReused : Mode::kWarm;
  for (const Row& r : rows) {
    const auto m = std::find_if(methods.begin(), methods.end(), [&](const Method& x) { return x.name == r.method; });
    if (r.memcpySeconds > 0) {
      if (r.kind == "acgt" && r.mode == warmMode)
        Add(checks, order, "warm, x memcpy", r, r.seconds / r.memcpySeconds, m->warmLimit, where(r));
      if (r.kind == "acgt" && r.mode == Mode::kFresh)
        Add(checks, order, "fresh, x floor", r, r.seconds / r.floorSeconds, 1.15, where(r));
      if (r.kind != "acgt" && r.mode == Mode::kFresh)
        if (const Row* acgt = find(r, "acgt", r.size))
          Add(checks, order, "other input fresh, x acgt", r, r.seconds / acgt->seconds, 1.15, where(r));
      if (r.kind == "acgt" && r.size == (64u << 20))
        if (const Row* base = find(r, "acgt", 16u << 20))
          Add(checks, order, "64 MiB, x 16 MiB", r, r.seconds / base->seconds, 4.5, ModeName(r.mode));
    } else {
      Add(checks, order, "1 to 256 B, x unavoidable", r, r.seconds / r.floorSeconds, 1.3, where(r));
    }
  }
  std::vector<Check> out;
  for (const auto& key : order) out.push_back(checks[key]);
  std::stable_sort(out.begin(), out.end(), [](const Check& a, const Check& b) { return a.target < b.target; });
  return out;
}

void PrintTargets(const std::vector<Check>& checks, bool tsv) {
  if (!tsv)
    std::printf("\nTargets (worst case of each method):\n%-32s %-30s %-22s %7s %6s %6s  %s\n", "target", "method",
                "worst case", "value", "limit", "cases", "");
  int missed = 0;
  for (const Check& c : checks) {
    const bool met = c.met == c.cases;
    missed += met ? 0 : 1;
    if (tsv)
      std::printf("target\t%s\t%s\t%s\t%.3f\t%.2f\t%d\t%d\n", c.target.c_str(), c.method.c_str(), c.where.c_str(),
                  c.value, c.limit, c.met, c.cases);
    else
      std::printf("%-32s %-30s %-22s %7.2f %6.2f %3d/%-3d %s\n", c.target.c_str(), c.method.c_str(), c.where.c_str(),
                  c.value, c.limit, c.met, c.cases, met ? "met" : "MISSED");
  }
  if (!tsv) std::printf("%d of %zu targets met\n", static_cast<int>(checks.size()) - missed, checks.size());
}

}  // namespace

const char* BenchUsage() { return kUsage; }

int RunBench(const std::string& path, const std::vector<std::string>& args) {
  try {
    Options options = ParseOptions(args);
    auto opened = Library::Open(path);
    if (auto* error = std::get_if<std::string>(&opened)) Fail(*error);
    const Library library = std::move(std::get<Library>(opened));
    if (!InstallReuse(reinterpret_cast<const void*>(library.entry()))) {
      if (options.modesChosen && std::find(options.modes.begin(), options.modes.end(), Mode::kReused) != options.modes.end())
        Fail("--modes: mode reused needs a DLL (it serves the plug-in's blocks through the DLL's imports)");
      std::erase(options.modes, Mode::kReused);
    }
    library.entry()(&Resolve);
    if (g_host.versionCalls == 0) Fail("[" + path + "] did not declare a plug-in version");

    std::vector<Method> methods = StringMethods();
    if (!options.methods.empty()) {
      for (const std::string& name : options.methods)
        if (std::none_of(methods.begin(), methods.end(), [&](const Method& m) { return m.name == name; }))
          Fail("--methods: no String method [" + name + "] in this plug-in");
      std::erase_if(methods, [&](const Method& m) {
        return std::find(options.methods.begin(), options.methods.end(), m.name) == options.methods.end();
      });
    }
    if (methods.empty()) Fail("[" + path + "] registers no method that returns a String");

    Bench bench(options, methods);
    bench.Run();
    if (StderrIsTerminal()) std::fprintf(stderr, "\r%-70s\r", "");
    const std::vector<Check> checks = Targets(bench.rows(), methods);
    if (options.tsv) PrintTsvRows(bench.rows());
    else PrintTable(bench.rows());
    PrintTargets(checks, options.tsv);
    std::fflush(stdout);
    ReuseBlocks(false);
    std::free(g_host.warmBlock);
    g_host.warmBlock = nullptr;
    g_host.warmCapacity = 0;
    return 0;
  } catch (const Failure& f) {
    std::fprintf(stderr, "plughost: %s\n", f.message.c_str());
    return 2;
  }
}

}  // namespace emu
