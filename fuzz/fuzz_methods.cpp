// The 19 registered methods as the host calls them: arbitrary host strings
// and integers in, through the frame and the scratch buffers, to the host
// strings they build. Every call must return a result of a length its
// method allows, and the sanitizers watch every read and write.
#include <climits>
#include <string>

#include "emulator/host.h"
#include "frame/entry.h"
#include "fuzz_support.h"

namespace {

struct Registered {
  Registered() {
    emu::Host probe;
    REALPluginMain(probe.resolver());
    for (const emu::RegisteredMethod& m : probe.methods()) methods.push_back(m);
    FUZZ_CHECK(methods.size() == 19);
  }
  std::vector<emu::RegisteredMethod> methods;
};

const Registered& Methods() {
  static const Registered registered;
  return registered;
}

// The longest result a method may give for an input of n bytes.
std::size_t MaxLength(const std::string& name, std::size_t n) {
  if (name == "Gelvo3_SeqNumToNum3Separated") return 64;
  return n;
}

// Methods whose result, when not the empty fallback, is exactly as long as
// the input.
bool SameLength(const std::string& name) {
  return name == "Gelvo_SeqNumsToStr" || name == "Gelvo_SeqStrToNums" || name == "Gelvo_toComplement" ||
         name == "Gelvo_toReverse" || name == "Gelvo_toRevComplement" || name == "Gelvo3_SeqStrToNumber3s" ||
         name == "Gelvo3_SeqNumsToNumber3s";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& methods = Methods().methods;
  fuzz::Input in(data, size);
  const emu::RegisteredMethod& method = methods[in.Byte() % methods.size()];
  const emu::Declaration& d = *method.declaration;
  const std::uint8_t flags = in.Byte();

  emu::Host host;  // the plug-in's cached callbacks answer to the current host
  std::vector<emu::Arg> args;
  std::int32_t refs[6] = {};
  std::size_t stringLength = 0;
  int stringIndex = 0;
  for (std::size_t i = 0; i < d.parameters.size(); ++i) {
    const emu::Parameter& p = d.parameters[i];
    if (p.byRef) {
      refs[i] = -7;
      args.push_back(emu::Arg::Ref(&refs[i]));
    } else if (p.type == "Integer") {
      args.push_back(emu::Arg::Int(in.Int32()));
    } else if ((flags >> stringIndex++) & 1) {
      args.push_back(emu::Arg::Str(nullptr));
    } else {
      // The first string takes half of what remains, the last all of it.
      const bool last = stringIndex == 2 || d.name != "GelvoMatching";
      const fuzz::Bytes bytes = in.Take(last ? in.Remaining() : in.Remaining() / 2);
      if (stringLength == 0) stringLength = bytes.size();
      args.push_back(emu::Arg::Str(host.MakeString(std::string(bytes.begin(), bytes.end()))));
    }
  }

  const auto outcome = host.Call(method, args);
  FUZZ_CHECK(std::holds_alternative<emu::CallResult>(outcome));
  const emu::CallResult& r = std::get<emu::CallResult>(outcome);
  if (r.kind == emu::CallResult::Kind::kString) {
    FUZZ_CHECK(r.string != nullptr);
    const std::size_t length = static_cast<std::size_t>(r.string->length);
    FUZZ_CHECK(length <= MaxLength(d.name, stringLength));
    if (SameLength(d.name)) FUZZ_CHECK(length == 0 || length == stringLength);
    if (d.name.rfind("Gelvo3_Seq", 0) == 0 && d.name.find("Ami") != std::string::npos) FUZZ_CHECK(length % 3 == 0);
  } else if (r.kind == emu::CallResult::Kind::kInteger && d.name == "GelvoMatching") {
    FUZZ_CHECK(r.integer == 0 || r.integer == -1);
  }
  if (d.name == "DNAGetSequenceInfo") {
    std::int64_t total = 0;
    for (int i = 1; i <= 5; ++i) total += refs[i];
    FUZZ_CHECK(total == static_cast<std::int64_t>(stringLength));
  }
  for (const emu::BuildStringCall& b : host.buildStringCalls()) FUZZ_CHECK(!b.nullBytes);
  return 0;
}
