// The registered methods as the host calls them: arbitrary host strings
// and integers in, through the frame and the scratch buffers, to the host
// strings they build. What a result may be is read off each method's row in
// the method table, what it reads and gives, so a method added to the table
// is fuzzed and checked without a list here to update.
// The sanitizers watch every read and write.
#include <climits>
#include <set>
#include <string>

#include "emulator/host.h"
#include "emulator/string_record.h"
#include "frame/entry.h"
#include "fuzz_support.h"
#include "sequence/method_table.h"

namespace {

// What a method's result must satisfy, given the length n of the first
// string argument.
enum class Rule {
  kNone,        // nothing beyond a clean return
  kAtMostN,     // a filter of free text ("inText"): at most n bytes
  kSameLength,  // one position per position of a sequence: 0 (the fallback) or n bytes
  kAminoText,   // a sequence and an offset: three-letter names, at most n bytes
  kCodonList,   // three base codes: their distinct codon numbers, at most 4 x 4 x 4
  kStatus,      // an Integer status: 0 or -1
  kBaseCounts,  // text and ByRef counts: the counts add up to n
};

// The rule from the method's row: free text filtered, a sequence position
// by position, codon names, the codon numbers of three integers, a status
// on base codes, or the counts of text.
Rule RuleOf(const emu::Declaration& d) {
  const gelvo::MethodInfo* info = gelvo::FindMethod(d.name);
  FUZZ_CHECK(info != nullptr);
  using gelvo::Gives, gelvo::Reads;
  switch (info->gives) {
    case Gives::kText:
      return info->reads == Reads::kText ? Rule::kAtMostN : Rule::kSameLength;
    case Gives::kCodes:
    case Gives::kInputBytes:
      return Rule::kSameLength;
    case Gives::kCodonNumbers:
      return info->reads == Reads::kIntegers ? Rule::kCodonList : Rule::kSameLength;
    case Gives::kAminoNames:
      return Rule::kAminoText;
    case Gives::kInteger:
      return info->reads == Reads::kCodes ? Rule::kStatus : Rule::kNone;
    case Gives::kNothing:
      return Rule::kBaseCounts;
  }
  FUZZ_CHECK(false);
  return Rule::kNone;
}

struct Method {
  emu::RegisteredMethod registered;
  Rule rule;
  int strings;  // String parameters
};

struct Registered {
  Registered() {
    emu::Host probe;
    REALPluginMain(probe.resolver());
    for (const emu::RegisteredMethod& m : probe.methods()) {
      FUZZ_CHECK(m.declaration.has_value());
      int strings = 0;
      for (const emu::Parameter& p : m.declaration->parameters) strings += p.kind == emu::Kind::kString;
      methods.push_back({m, RuleOf(*m.declaration), strings});
    }
    FUZZ_CHECK(!methods.empty());
  }
  std::vector<Method> methods;
};

const std::vector<Method>& Methods() {
  static const Registered registered;
  return registered.methods;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<Method>& methods = Methods();
  fuzz::Input in(data, size);
  const Method& method = methods[in.Byte() % methods.size()];
  const emu::Declaration& d = *method.registered.declaration;
  const std::uint8_t flags = in.Byte();

  emu::Host host;  // the plug-in's cached callbacks answer to the current host
  std::vector<emu::Arg> args;
  std::vector<std::int32_t> refs(d.parameters.size(), -7);
  std::vector<std::int32_t*> outs;
  std::size_t stringLength = 0;
  int stringIndex = 0;
  for (std::size_t i = 0; i < d.parameters.size(); ++i) {
    const emu::Parameter& p = d.parameters[i];
    if (p.byRef) {
      args.push_back(emu::Arg::Ref(&refs[i]));
      outs.push_back(&refs[i]);
    } else if (p.kind == emu::Kind::kInteger) {
      args.push_back(emu::Arg::Int(in.Int32()));
    } else if ((flags >> stringIndex++) & 1) {
      args.push_back(emu::Arg::Str(nullptr));
    } else {
      // Each string but the last takes half of what remains, the last all of it.
      const bool last = stringIndex == method.strings;
      const fuzz::Bytes bytes = in.Take(last ? in.Remaining() : in.Remaining() / 2);
      if (stringIndex == 1) stringLength = bytes.size();
      args.push_back(emu::Arg::Str(host.MakeString(std::string(bytes.begin(), bytes.end()))));
    }
  }

  const auto outcome = host.Call(method.registered, args);
  FUZZ_CHECK(std::holds_alternative<emu::CallResult>(outcome));
  const emu::CallResult& r = std::get<emu::CallResult>(outcome);
  std::size_t length = 0;
  std::string text;
  if (r.kind == emu::CallResult::Kind::kString) {
    FUZZ_CHECK(r.string != nullptr);
    length = static_cast<std::size_t>(r.string->length);
    text.assign(emu::TextOf(r.string));
  }
  switch (method.rule) {
    case Rule::kNone:
      break;
    case Rule::kAtMostN:
      FUZZ_CHECK(length <= stringLength);
      break;
    case Rule::kSameLength:
      FUZZ_CHECK(length == 0 || length == stringLength);
      break;
    case Rule::kAminoText:
      FUZZ_CHECK(length <= stringLength && length % 3 == 0);
      break;
    case Rule::kCodonList: {
      const std::set<char> distinct(text.begin(), text.end());
      FUZZ_CHECK(length <= 64 && distinct.size() == length);
      for (const char c : text) FUZZ_CHECK(static_cast<unsigned char>(c) < 64);
      break;
    }
    case Rule::kStatus:
      FUZZ_CHECK(r.integer == 0 || r.integer == -1);
      break;
    case Rule::kBaseCounts: {
      std::int64_t total = 0;
      for (const std::int32_t* out : outs) total += *out;
      FUZZ_CHECK(total == static_cast<std::int64_t>(stringLength));
      break;
    }
  }
  for (const emu::BuildStringCall& b : host.buildStringCalls()) FUZZ_CHECK(!b.nullBytes);
  return 0;
}
