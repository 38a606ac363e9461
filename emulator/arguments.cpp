/*
 * Builds arguments and selects methods purely from declarations, by the kind of each parameter or
 * result.
 */
#include "emulator/arguments.h"

namespace emu {

std::vector<Arg> ArgumentsFor(const Declaration& declaration, Host& host, std::string_view text,
                              std::int32_t integer, host::Object object) {
  std::vector<Arg> args;
  args.reserve(declaration.parameters.size());
  for (const Parameter& p : declaration.parameters) {
    if (p.kind == Kind::kString) {
      args.push_back(Arg::Str(host.MakeString(text)));
    } else if (p.kind == Kind::kInteger) {
      // A ByRef parameter gets its own cell, so `integer` reaches only those passed by value.
      args.push_back(p.byRef ? Arg::Ref(host.MakeCell(0)) : Arg::Int(integer));
    } else {
      args.push_back(Arg::Obj(object));
    }
  }
  return args;
}

std::vector<const RegisteredMethod*> GlobalsGivingString(const Host& host) {
  std::vector<const RegisteredMethod*> found;
  // Methods without a declaration are skipped; the pointers kept refer to the list's own elements.
  for (const RegisteredMethod& m : host.methods())
    if (m.declaration && m.declaration->result == Kind::kString) found.push_back(&m);
  return found;
}

}  // namespace emu
