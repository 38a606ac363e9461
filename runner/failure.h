// How the runner fails: one line on standard error, "plughost: " and the
// message, exit status 2. Code that meets a fault throws a Failure; main
// prints it.
#pragma once

#include <string>
#include <string_view>

namespace runner {

struct Failure {
  std::string message;  // one line, without the "plughost: " in front
};

[[noreturn]] void Fail(std::string message);

// A word from the command line as a message shows it, in brackets: control
// bytes as \xNN, so the message stays one line, and a long word cut short
// with its length, so it stays readable.
std::string Shown(std::string_view word);

// The end of a usage error: where to look, e.g. Try("--help") gives
// "; try 'plughost --help'", and TryOn("x.dll", "list") "; try 'plughost
// x.dll list'" (a path with a space or a quote in double quotes).
std::string Try(const std::string& command);
std::string TryOn(const std::string& library, const std::string& command);

// Whether a word asks for help: --help or -h.
bool IsHelp(std::string_view word);

// The message made one line, whatever it holds: each control byte as \xNN.
std::string OneLine(std::string_view message);

}  // namespace runner
