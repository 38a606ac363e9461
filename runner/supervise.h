// The plug-in runs supervised: the runner loads and calls it in a child
// copy of itself and waits for it, so that however the child ends (a crash
// or any signal, abort, an escaping exception, an exit with any status,
// the system's debugger, or no end within the time limit) the parent says
// in one line which library, what it was doing and how it ended.
//
// The child tells the parent through a channel of its own (a pipe), never
// through an exit status a plug-in can also give: what it is doing now
// (the stage), the fault its handler caught, and at the very end that the
// runner finished and with which status.
//
// The parent holds what the child writes on standard error until the child
// ends: once it finished, the parent passes it on unchanged (a plug-in may
// print); if it ended without finishing, the parent's one line says what
// it wrote (a C++ runtime of the plug-in's own prints its verdict on an
// escaping exception there), shortened. Beyond kHeldError bytes the parent
// passes it on as it comes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace runner {

// The time limit of list and call unless --timeout gives one.
inline constexpr double kDefaultTimeout = 60;

// How much of the child's standard error the parent holds.
inline constexpr std::size_t kHeldError = std::size_t{1} << 20;

// Installs the crash handlers (once, first thing in main). A fault the
// handler catches in the child is sent to the parent; anywhere else it is
// printed as the stage's line.
void CatchCrashes();

// Under Windows, the words of a child runner's command line begin with
// these two (the marker and its channel); Run takes them off and becomes
// the child.
inline constexpr char kChildMarker[] = "__supervised";
void BecomeChild(const std::string& channel);

// Starts the child and waits for it, at most `seconds` (0: no limit).
// In the parent it returns the status the child finished with, or throws
// the Failure that says how the child ended without finishing; in the
// child it returns nullopt at once and the caller goes on to load the
// plug-in. Natively the child is a fork of this process; under Windows a
// new process of the same program, run on the same command line, that
// comes back here.
std::optional<int> Supervise(double seconds);

// What the child is doing, for the line of an end it does not survive:
// SUBJECT ("the plug-in [x.dll]") and PLACE ("in Foo"), which the line
// puts around how it ended: "the plug-in [x.dll] crashed in Foo: ...".
void SetStage(const std::string& subject, const std::string& place);

// The end of main: in the child, tells the parent that the runner
// finished, with its status.
void Finished(int status);

// Whether the runner's standard error is a terminal, where a person reads
// it as it comes; and writes TEXT there at once (the bench's progress), in
// the child too, whose own standard error the parent holds.
bool HasTerminal();
void ToTerminal(const std::string& text);

// Reads a time limit in seconds: ASCII digits only, 0 to a day, an
// optional fraction ("1.5"); `option` names it in the message.
double ParseSeconds(const std::string& word, const std::string& option, const std::string& hint);

// Takes "--timeout SECONDS" out of `words`, from `from` to `to` (an option
// range); returns its value or `fallback`.
double TakeTimeout(std::vector<std::string>& words, std::size_t from, std::size_t to, double fallback,
                   const std::string& hint);

}  // namespace runner
