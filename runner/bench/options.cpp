/*
 * Turns the bench's argument list into one Options value and writes the text that describes those
 * options. ParseOptions walks the arguments once, asks TakesValue whether the next argument
 * belongs to the current one, and hands the pair to SetOption, which picks the parser. A parser
 * either returns a usable value or ends in FailUsage, which does not return, so none of them
 * reports an error to its caller. Defaults for kinds and modes are filled in only after the walk,
 * when it is known that none were given. Usage and the error messages draw most limits and names
 * from the constants and tables the parsers check against.
 */
#include "runner/bench/options.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "runner/bench/timing.h"
#include "runner/failure.h"

namespace runner::bench {
namespace {

// The items of a comma-separated list, empty ones dropped.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= text.size()) {
    // Without a further comma, find gives npos, which min turns into the end of the text, so the
    // last item needs no case of its own. For "a,,b" the items are [0,1), an empty one at 2 that
    // is dropped, and [3,4); start then becomes 5 and the loop ends.
    const std::size_t comma = std::min(text.find(',', start), text.size());
    if (comma > start) items.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return items;
}

// The items of an option's list; an empty list is refused.
std::vector<std::string> ListOf(const std::string& option, const std::string& value) {
  std::vector<std::string> items = SplitList(value);
  if (items.empty()) FailUsage(option + " needs at least one item, got [" + value + "]");
  return items;
}

// Only leading digits are counted as the number, so a sign or a space leaves digits at 0 and is
// refused before strtoull, which would accept both. In "64K" digits is 2 and the unit "K", giving
// 64 * kKiB; "64KB" or "64k" fails on the unit.
std::size_t ParseSize(const std::string& text) {
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  const std::string unit = text.substr(digits);
  if (digits == 0 || !(unit.empty() || unit == "K" || unit == "M"))
    FailUsage("--sizes wants sizes such as 256, 64K or 16M, got [" + text + "]");
  // Past its range strtoull gives its largest value, which is out of range.
  const unsigned long long n = std::strtoull(text.substr(0, digits).c_str(), nullptr, 10);
  const std::size_t unitBytes = unit == "K" ? kKiB : unit == "M" ? kMiB : 1;
  // Dividing the limit instead of multiplying n keeps the test itself from overflowing; once it
  // has passed, the product below is at most kMaxSize.
  if (n == 0 || n > kMaxSize / unitBytes)
    FailUsage("--sizes: " + text + " is out of range (1 byte to " + SizeOption(kMaxSize) + ")");
  return static_cast<std::size_t>(n) * unitBytes;
}

// The position of a name in its table, or -1. Callers cast the position to an enum, so each table
// must list its names in the order of the enumerators. The match is exact, case included.
template <std::size_t N>
int IndexOf(const char* const (&names)[N], const std::string& name) {
  const auto* found = std::find_if(std::begin(names), std::end(names), [&](const char* k) { return name == k; });
  return found == std::end(names) ? -1 : static_cast<int>(found - std::begin(names));
}

// Commas without spaces, so that the result is itself a list the options accept, such as
// "warm,reused,fresh".
template <std::size_t N>
std::string Joined(const char* const (&names)[N]) {
  std::string out;
  for (const char* name : names) {
    if (!out.empty()) out += ',';
    out += name;
  }
  return out;
}

// The items of a list option, each one of names[] as its enum value; what
// the message calls an item is `what`.
template <class Enum, std::size_t N>
std::vector<Enum> ParseNames(const char* option, const char* what, const char* const (&names)[N],
                             const std::string& value) {
  std::vector<Enum> items;
  for (const std::string& s : ListOf(option, value)) {
    const int i = IndexOf(names, s);
    if (i < 0) FailUsage(std::string(option) + ": no " + what + " [" + s + "] (" + Joined(names) + ")");
    items.push_back(static_cast<Enum>(i));
  }
  return items;
}

// A missing ACGT goes in front: "fasta,lower" becomes acgt, fasta, lower, while "lower,acgt" keeps
// its order.
std::vector<InputKind> ParseKinds(const std::string& value) {
  std::vector<InputKind> kinds = ParseNames<InputKind>("--kinds", "input kind", kKindNames, value);
  // The others are compared with ACGT.
  if (std::find(kinds.begin(), kinds.end(), InputKind::kAcgt) == kinds.end()) kinds.insert(kinds.begin(), InputKind::kAcgt);
  return kinds;
}

// The order given is kept, and Measure sorts its rows by it within a size: "fresh,warm" shows
// fresh first.
std::vector<Mode> ParseModes(const std::string& value) {
  return ParseNames<Mode>("--modes", "mode", kModeNames, value);
}

// Takes one name, not a list: "odd,page" matches no entry and is refused.
Placement ParsePlacement(const std::string& value) {
  const int i = IndexOf(kPlacementNames, value);
  if (i < 0) FailUsage("--input-at wants one of " + Joined(kPlacementNames) + ", got [" + value + "]");
  return static_cast<Placement>(i);
}

double ParseMinTime(const std::string& value) {
  char* end = nullptr;
  const double t = std::strtod(value.c_str(), &end);
  // An empty value needs its own test, since strtod then stops at the start, which is also the
  // end. Comparing end with the end of the value refuses trailing text such as "2s". isfinite is
  // needed for "nan", which would pass both range comparisons.
  if (value.empty() || end != value.c_str() + value.size() || !std::isfinite(t) || t < 0 || t > kMaxMinTime)
    FailUsage("--min-time wants seconds from 0 to " + std::to_string(static_cast<int>(kMaxMinTime)) + ", got [" +
              value + "]");
  return t;
}

// The digit check comes first because strtoull would accept "-1" and wrap it to a huge value.
std::uint32_t ParseSeed(const std::string& value) {
  const bool digits = !value.empty() &&
                      std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
  // Past its range strtoull gives its largest value, which is refused.
  const unsigned long long n = digits ? std::strtoull(value.c_str(), nullptr, 10) : 0;
  if (!digits || n > 0xFFFFFFFFull) FailUsage("--seed wants a number from 0 to 4294967295, got [" + value + "]");
  return static_cast<std::uint32_t>(n);
}

// Must name the same options as SetOption, whose last branch takes whatever it does not recognise
// as --seed.
bool TakesValue(const std::string& option) {
  return option == "--sizes" || option == "--kinds" || option == "--modes" || option == "--methods" ||
         option == "--input-at" || option == "--min-time" || option == "--seed";
}

void SetOption(Options& o, const std::string& a, const std::string& v) {
  if (a == "--sizes") {
    // The list is appended to below, so the sizes already there have to go first; a repeated
    // --sizes replaces the earlier one.
    o.sizes.clear();
    for (const std::string& s : ListOf(a, v)) o.sizes.push_back(ParseSize(s));
  } else if (a == "--kinds") {
    o.kinds = ParseKinds(v);
  } else if (a == "--modes") {
    o.modes = ParseModes(v);
    // Tells modes asked for from the full set that ParseOptions fills in by default.
    o.modesChosen = true;
  } else if (a == "--methods") {
    o.methods = ListOf(a, v);
  } else if (a == "--input-at") {
    o.placement = ParsePlacement(v);
  } else if (a == "--min-time") {
    o.minTime = ParseMinTime(v);
  } else {
    o.seed = ParseSeed(v);
  }
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (runner::IsHelp(a)) {
      // Returns before the defaults are filled in, so kinds and modes may still be empty when help
      // is set. Arguments before the help option have already been checked, and those after it are
      // never read.
      o.help = true;
      return o;
    }
    if (a == "--tsv") {
      o.tsv = true;
    } else if (!TakesValue(a)) {
      FailUsage("unknown bench option [" + a + "]");
    } else if (i + 1 >= args.size()) {
      FailUsage(a + " needs a value");
    } else {
      // The increment consumes the value, so it is not read as an option even if it begins with
      // dashes.
      SetOption(o, a, args[++i]);
    }
  }
  if (o.kinds.empty())
    for (std::size_t k = 0; k < std::size(kKindNames); ++k) o.kinds.push_back(static_cast<InputKind>(k));
  if (o.modes.empty())
    for (std::size_t m = 0; m < std::size(kModeNames); ++m) o.modes.push_back(static_cast<Mode>(m));
  // unique removes only neighbouring equals, hence the sort first: "64K,256,65536" leaves 256 and
  // 65536.
  std::sort(o.sizes.begin(), o.sizes.end());
  o.sizes.erase(std::unique(o.sizes.begin(), o.sizes.end()), o.sizes.end());
  return o;
}

// For display: the largest unit that divides n exactly, so no size is rounded; 65536 gives "64
// KiB" but 1536 gives "1536 B". Zero is the size of rows for methods of Integers only, shown as a
// dash.
std::string SizeName(std::size_t n) {
  if (n == 0) return "-";
  if (n >= kMiB && n % kMiB == 0) return std::to_string(n / kMiB) + " MiB";
  if (n >= kKiB && n % kKiB == 0) return std::to_string(n / kKiB) + " KiB";
  return std::to_string(n) + " B";
}

// The spelling ParseSize reads back to the same number, for any n from 1 to kMaxSize.
std::string SizeOption(std::size_t n) {
  if (n >= kMiB && n % kMiB == 0) return std::to_string(n / kMiB) + "M";
  if (n >= kKiB && n % kKiB == 0) return std::to_string(n / kKiB) + "K";
  return std::to_string(n);
}

const std::string& Usage() {
  // Built on the first call and kept, so the returned reference stays valid for later callers.
  static const std::string text = [] {
    std::string sizes;
    for (std::size_t n : kDefaultSizes) {
      if (!sizes.empty()) sizes += ',';
      sizes += SizeOption(n);
    }
    char minTime[32];
    // %g drops trailing zeros, where std::to_string would print six decimals.
    std::snprintf(minTime, sizeof minTime, "%g", kDefaultMinTime);
    return std::string(
               "usage: plughost LIBRARY bench [--sizes LIST] [--kinds LIST] [--modes LIST] [--methods LIST]\n"
               "                              [--input-at odd|page] [--min-time SECONDS] [--seed N] [--tsv]\n"
               "\n"
               "Times every registered method that returns a String, as whole calls, beside memcpy of\n"
               "the same bytes, the host's copy alone (REALBuildString) and one new scratch block written\n"
               "once (malloc + copy of the input + free), and prints each as a ratio to them. Each figure\n"
               "is the best of its samples, a sample being a batch of calls that lasts at least " +
               std::to_string(static_cast<int>(kMinSample * 1e3)) + " ms, so\n"
               "that the clock's tick is a small part of it.\n"
               "  xmemcpy, xhost, xscratch: x each of those;\n"
               "  xfloor: x what the method does besides computing: its one scratch block of the input's\n"
               "    size written once with a copy of the input (new, or in mode reused the reused block)\n"
               "    and the host's copy of the input's size; on inputs under " + SizeName(kSmallLimit) +
               ", x the host's copy of\n"
               "    the result plus one malloc and free of the input's size; `over` is the difference;\n"
               "  batch: the calls in a sample of the method.\n"
               "Then each target, met or missed, by its worst case; some limits are those of the kernel\n"
               "set the library runs: the best this CPU runs, or for a bench-only build named NAME_SET, the\n"
               "best up to SET (the last field of a --tsv target line).\n"
               "  --sizes   input sizes in bytes, K or M for KiB and MiB, up to " + SizeOption(kMaxSize) +
               "\n            (default " + sizes + "); sizes under " + SizeName(kSmallLimit) +
               " on ACGT only\n"
               "  --kinds   " + Joined(kKindNames) +
               " (default all; fasta: 60 bases a line,\n"
               "            genbank: numbered lines of six groups of ten bases; base-code methods take\n"
               "            the codes of the same letters, and have no lower case, fasta or genbank;\n"
               "            the methods that read text by the letter rule, which refuses a record's\n"
               "            layout, have no fasta or genbank)\n"
               "  --modes   warm: REALBuildString copies into one reused block, already touched;\n"
               "            reused: warm, and the plug-in's own blocks are served from a pool of\n"
               "            reused, touched blocks through its imports (the DLL only; sizes of " +
               SizeName(kSmallLimit) + " up);\n"
               "            fresh: a new block each call (default " + Joined(kModeNames) +
               " where they run)\n"
               "  --methods names of methods to time (default every String method)\n"
               "  --input-at  where each input's text lies: odd, one byte into a block from malloc, as\n"
               "            the host lays out its strings (default), or page, at the start of a " +
               std::to_string(kPageSize / kKiB) + " KiB page;\n"
               "            the baselines and the floor are the same either way\n"
               "  --min-time  seconds of calls each figure takes at least, in at least " +
               std::to_string(kMinSamples) + " samples,\n            0 to " +
               std::to_string(static_cast<int>(kMaxMinTime)) + " (default " + minTime + ")\n"
               "  --seed    seed of the input generator, 0 to 4294967295 (default " + std::to_string(kDefaultSeed) +
               ")\n"
               "  --tsv     tab-separated rows and targets, for tools/bench-methods\n");
  }();
  return text;
}

}  // namespace runner::bench
