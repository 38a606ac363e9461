// The list verb: a plug-in's methods as it declares them, and which of them
// the runner cannot call, and why.
#pragma once

#include <string>

#include "emulator/host.h"

namespace runner {

// What follows "plughost LIBRARY" in list's usage line (plughost --help
// and list --help).
inline constexpr char kListSynopsis[] = "list [--timeout SECONDS]";

// The usage of list, for list --help.
std::string ListUsage();

// Prints every registered method; the exit status.
int ListMethods(const emu::Host& host);

// Why the runner cannot call a registered method, or "" when it can.
std::string Uncallable(const emu::RegisteredMethod& method);

// A parameter the command line gives a word for: the drawing surface
// (--canvas) and the ByRef cells take none.
bool TakesWord(const emu::Parameter& parameter);

bool IsGraphics(const emu::Parameter& parameter);

}  // namespace runner
