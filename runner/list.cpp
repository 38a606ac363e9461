/*
 * Walks the methods a plug-in registered with the host and prints each declaration, marking those
 * the command line cannot call. Mark and reason both come from Uncallable, which tests the parsed
 * declaration's parameters in order. ListMethods only reads the host, so the plug-in's entry must
 * have run before it.
 */
#include "runner/list.h"

#include <iostream>

#include "runner/supervise.h"

namespace runner {
namespace {

// A ByRef Integer is a cell whose value prints after the call; no other
// ByRef parameter can be given (a ByRef String would take no word, yet be
// read from one).
bool GivenOnCommandLine(const emu::Parameter& p) {
  // A ByRef Graphics is refused here, before IsGraphics is asked.
  if (p.byRef) return p.kind == emu::Kind::kInteger;
  return p.kind == emu::Kind::kString || p.kind == emu::Kind::kInteger || IsGraphics(p);
}

void ListOne(const emu::RegisteredMethod& m, const char* indent) {
  std::cout << indent << m.declarationText;
  const std::string why = Uncallable(m);
  if (!why.empty()) std::cout << "    [cannot be called here: " << why << "]";
  std::cout << "\n";
}

}  // namespace

std::string ListUsage() {
  return "usage: plughost LIBRARY " + std::string(kListSynopsis) +
         "\n"
         "\n"
         "Loads LIBRARY and prints the methods it registers, one declaration a line, in the order it\n"
         "registers them; a class extension's methods come under \"class extension CLASS:\". A method\n"
         "the runner cannot call is marked, with the reason.\n"
         "  --timeout SECONDS   ends a plug-in that has not finished by then and says so, 0 for no\n"
         "                      limit (default " +
         std::to_string(static_cast<int>(kDefaultTimeout)) + ")\n";
}

bool IsGraphics(const emu::Parameter& p) { return p.type == "Graphics"; }

// Says nothing of whether the word can be read: a by-value parameter of another kind counts too,
// and Uncallable is what refuses it.
bool TakesWord(const emu::Parameter& p) { return !p.byRef && !IsGraphics(p); }

std::string Uncallable(const emu::RegisteredMethod& m) {
  // Must come before the loop, which dereferences the declaration; ListOne still prints the
  // method's declarationText.
  if (!m.declaration) return "the runner cannot read its declaration";
  for (const emu::Parameter& p : m.declaration->parameters)
    if (!GivenOnCommandLine(p))
      return std::string("parameter ") + p.name + " As " + (p.byRef ? "ByRef " : "") + p.type +
             " cannot be given on the command line";
  return "";
}

int ListMethods(const emu::Host& h) {
  for (const emu::RegisteredClassExtension& e : h.extensions()) {
    std::cout << "class extension " << e.className << ":\n";
    for (const emu::RegisteredMethod& m : e.methods) ListOne(m, "  ");
  }
  for (const emu::RegisteredMethod& m : h.methods()) ListOne(m, "");
  // Methods marked as uncallable, or none registered at all, leave the status at 0.
  return 0;
}

}  // namespace runner
