// Arguments for any registered method, made from its declaration alone, so
// that a test or fuzzer that walks the registered methods reaches a new one
// without being told about it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "emulator/declaration.h"
#include "emulator/host.h"

namespace emu {

// One argument per parameter, in order: every String parameter a new host
// string holding `text`, every Integer `integer`, every ByRef Integer a
// fresh cell owned by the host (set to 0), and every object parameter
// `object`. Extension methods' own object is not a parameter; pass it to
// Host::Call as `self`.
std::vector<Arg> ArgumentsFor(const Declaration& declaration, Host& host, std::string_view text,
                              std::int32_t integer, host::Object object = nullptr);

// The registered global methods whose result is a String, in registration
// order.
std::vector<const RegisteredMethod*> GlobalsGivingString(const Host& host);

}  // namespace emu
