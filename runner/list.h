// The list verb: a plug-in's methods as it declares them, and which of them
// the runner cannot call, and why.
#pragma once

#include <string>

#include "emulator/host.h"

namespace runner {

inline constexpr const char kListUsage[] =
    "usage: plughost LIBRARY list\n"
    "\n"
    "Loads LIBRARY and prints the methods it registers, one declaration a line, in the order it\n"
    "registers them; a class extension's methods come under \"class extension CLASS:\". A method\n"
    "the runner cannot call is marked, with the reason.\n";

// Prints every registered method; the exit status.
int ListMethods(const emu::Host& host);

// Why the runner cannot call a registered method, or "" when it can.
std::string Uncallable(const emu::RegisteredMethod& method);

// A parameter the command line gives a word for: the drawing surface
// (--canvas) and the ByRef cells take none.
bool TakesWord(const emu::Parameter& parameter);

bool IsGraphics(const emu::Parameter& parameter);

}  // namespace runner
