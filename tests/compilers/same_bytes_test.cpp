// The sequence plug-in as this build's compiler made it, beside the same
// plug-in another compiler built from the same source (the DLLs of another
// build tree): every method, called with the same arguments, gives the same
// result in both, to the byte. The arguments are the inputs the kernel rules
// are written for: the accepted letters in both cases with gaps, ACGT alone
// and with runs of other letters, text around letters, single-base and
// ambiguous codes, codes with high bits, every byte value and random bytes,
// at every length up to several vectors and at a few long ones, so that
// every kernel's body and tails run. The shipped DLL and each capped build
// are compared, so that every kernel set this CPU runs is.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "emulator/host.h"
#include "emulator/library.h"
#include "tests/common/kernel_rules.h"
#include "dll_pairs.h"  // kDllPairs, generated: each DLL of this build and the other build's

namespace {

constexpr std::size_t kLongest = 65536 + 3;

struct Input {
  std::string name;
  std::string bytes;  // kLongest bytes
};

// kLongest bytes from `common`, with one byte in sixteen from `rare` when
// it is given.
std::string Drawn(std::mt19937& rng, std::string_view common, std::string_view rare = {}) {
  std::string out(kLongest, '\0');
  for (char& c : out) c = !rare.empty() && rng() % 16 == 0 ? rare[rng() % rare.size()] : common[rng() % common.size()];
  return out;
}

const std::vector<Input>& Inputs() {
  static const std::vector<Input> inputs = [] {
    std::mt19937 rng(41);
    std::string letters(1, kernel_rules::kGap);
    for (const kernel_rules::Letter& l : kernel_rules::kLetters)
      letters += {l.letter, static_cast<char>(std::tolower(static_cast<unsigned char>(l.letter)))};
    std::string single, ambiguous(1, '\0');
    for (unsigned code = 1; code < 16; ++code) (std::has_single_bit(code) ? single : ambiguous) += static_cast<char>(code);
    std::string everyByte(kLongest, '\0'), random(kLongest, '\0');
    for (std::size_t i = 0; i < kLongest; ++i) everyByte[i] = static_cast<char>(i);
    for (char& c : random) c = static_cast<char>(rng());
    return std::vector<Input>{
        {"ACGT", Drawn(rng, "ACGT")},
        {"ACGT with runs of other letters", Drawn(rng, "ACGTU", "NnXx-RYacgtu")},
        {"accepted letters, both cases, gaps", Drawn(rng, letters)},
        {"text around letters", Drawn(rng, "ACGTacgt", " \n\r\t0123456789.*[`{@EFefzZ")},
        {"single-base codes", Drawn(rng, single)},
        {"codes with ambiguity", Drawn(rng, single, ambiguous)},
        {"codes with high bits", Drawn(rng, single, "\x11\x12\x14\x18\x41\x80\xFF")},
        {"every byte value", everyByte},
        {"random bytes", random},
    };
  }();
  return inputs;
}

std::vector<std::size_t> Lengths() {
  std::vector<std::size_t> lengths;
  for (std::size_t n = 0; n <= 200; ++n) lengths.push_back(n);
  for (const std::size_t n : {255u, 256u, 257u, 511u, 1000u, 4096u + 7u, 65536u + 3u}) lengths.push_back(n);
  return lengths;
}

// The Integers a method's Integer parameters take beside a String of n
// bytes: the frame offsets and positions around the ends. Integer-only
// methods take every character code around the letters and the extremes.
std::vector<std::int32_t> IntegersBeside(std::size_t n) {
  const auto count = static_cast<std::int32_t>(n);
  return {-1, 0, 1, 2, 3, count / 3, count - 1, count};
}
std::vector<std::int32_t> CharacterCodes() {
  std::vector<std::int32_t> codes = {INT_MIN, INT_MAX, 0x10000 + 'A'};
  for (std::int32_t c = -2; c <= 300; ++c) codes.push_back(c);
  return codes;
}
std::vector<std::int32_t> Digits() { return {-1, 0, 1, 2, 3, 4, 5, 8, 15, 16, 17, 255, 256}; }

// One call: what it was given, as a description, and what it gave, as bytes.
struct Call {
  std::string what;
  std::string gave;
};

// Every method of the plug-in at `path` on every input; empty with a
// failure when the library does not load.
std::vector<Call> CallEveryMethod(const std::string& path) {
  std::vector<Call> calls;
  auto opened = emu::Library::Open(path);
  if (auto* error = std::get_if<std::string>(&opened)) {
    ADD_FAILURE() << *error << " (the other compiler's build is made first: ./test builds it before this one)";
    return calls;
  }
  const emu::Library library = std::move(std::get<emu::Library>(opened));
  emu::Host host;
  host.Load(library.entry());
  EXPECT_FALSE(host.methods().empty()) << path;

  const auto call = [&](const emu::RegisteredMethod& m, const std::vector<emu::Arg>& args, std::string what) {
    const std::size_t kept = host.StringCount();
    std::string gave;
    const auto outcome = host.Call(m, args);
    if (const auto* error = std::get_if<std::string>(&outcome)) {
      ADD_FAILURE() << *error;
    } else {
      const emu::CallResult& r = std::get<emu::CallResult>(outcome);
      if (r.kind == emu::CallResult::Kind::kInteger) gave = "Integer " + std::to_string(r.integer);
      if (r.kind == emu::CallResult::Kind::kString) gave = "String " + emu::Host::Text(r.string).value_or("(null)");
      for (const emu::Arg& a : args)
        if (const auto* cell = std::get_if<std::int32_t*>(&a.value)) gave += " ByRef " + std::to_string(**cell);
    }
    host.DropStringsAfter(kept);
    calls.push_back({m.declarationText + ": " + what, gave});
  };

  for (const emu::RegisteredMethod& m : host.methods()) {
    if (!m.declaration) {
      ADD_FAILURE() << "does not parse: " << m.declarationText;
      continue;
    }
    const std::string shape = m.declaration->Shape();
    const std::string params = shape.substr(0, shape.find(':'));
    const auto strings = static_cast<std::size_t>(std::count(params.begin(), params.end(), 'S'));
    if (strings == 0) {
      // Integers alone: each parameter over its values, one at a time
      // beside zeros for the others, and every digit triple.
      const std::vector<std::int32_t> values = params.size() == 1 ? CharacterCodes() : Digits();
      std::vector<std::vector<std::int32_t>> tuples;
      if (params.size() == 1) {
        for (const std::int32_t v : values) tuples.push_back({v});
      } else {
        std::vector<std::size_t> at(params.size(), 0);
        while (at.back() < values.size()) {
          std::vector<std::int32_t> t;
          for (const std::size_t i : at) t.push_back(values[i]);
          tuples.push_back(t);
          for (std::size_t k = 0; k < at.size() && ++at[k] == values.size() && k + 1 < at.size(); ++k) at[k] = 0;
        }
      }
      for (const auto& t : tuples) {
        std::vector<emu::Arg> args;
        std::string what;
        for (const std::int32_t v : t) {
          args.push_back(emu::Arg::Int(v));
          what += std::to_string(v) + " ";
        }
        call(m, args, what);
      }
      continue;
    }
    for (const Input& input : Inputs()) {
      for (const std::size_t n : Lengths()) {
        const std::string_view text = std::string_view(input.bytes).substr(0, n);
        // A second String (the site to look for) is a piece of the first.
        const std::string_view piece = text.substr(n / 3, std::min<std::size_t>(n - n / 3, 7));
        const bool integers = params.find('I') != std::string::npos;
        for (const std::int32_t integer : integers ? IntegersBeside(n) : std::vector<std::int32_t>{0}) {
          std::vector<emu::Arg> args;
          std::size_t s = 0;
          for (const char p : params) {
            if (p == 'S') args.push_back(emu::Arg::Str(host.MakeString(s++ == 0 ? text : piece)));
            if (p == 'I') args.push_back(emu::Arg::Int(integer));
            if (p == 'R') args.push_back(emu::Arg::Ref(host.MakeCell(-7)));
          }
          call(m, args,
               std::to_string(n) + " bytes of " + input.name + (integers ? ", Integers " + std::to_string(integer) : ""));
        }
      }
    }
  }
  return calls;
}

class SameBytes : public ::testing::TestWithParam<DllPair> {};

TEST_P(SameBytes, EveryMethodOnTheKernelInputs) {
  const std::vector<Call> mine = CallEveryMethod(GetParam().mine);
  const std::vector<Call> other = CallEveryMethod(GetParam().other);
  ASSERT_FALSE(mine.empty());
  ASSERT_EQ(mine.size(), other.size()) << "the two DLLs register different methods";
  std::size_t differ = 0;
  for (std::size_t i = 0; i < mine.size(); ++i) {
    ASSERT_EQ(mine[i].what, other[i].what);
    if (mine[i].gave == other[i].gave) continue;
    if (++differ <= 5)
      ADD_FAILURE() << mine[i].what << ":\n  this compiler's gave  " << mine[i].gave.substr(0, 200)
                    << "\n  the other's gave      " << other[i].gave.substr(0, 200);
  }
  EXPECT_EQ(differ, 0u) << "calls whose results differ, of " << mine.size();
}

INSTANTIATE_TEST_SUITE_P(Builds, SameBytes, ::testing::ValuesIn(kDllPairs), [](const auto& p) {
  return std::string(p.param.name);
});

}  // namespace
