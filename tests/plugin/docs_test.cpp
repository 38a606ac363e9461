// The method reference for BASIC callers lists exactly the declarations the
// plug-in registers, in order.
#include <fstream>
#include <sstream>

#include "emulator/declaration.h"
#include "plugin_fixture.h"

namespace {

// The lines of the reference's fenced blocks that read as declarations.
std::vector<std::string> DocumentedDeclarations(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  std::vector<std::string> declarations;
  bool fenced = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("```", 0) == 0) {
      fenced = !fenced;
    } else if (fenced && emu::ParseDeclaration(line)) {
      declarations.push_back(line);
    }
  }
  return declarations;
}

using MethodReference = LoadedPluginTest;

TEST_F(MethodReference, MatchesWhatThePlugInRegisters) {
  std::vector<std::string> registered;
  for (const emu::RegisteredMethod& m : host_.methods()) registered.push_back(m.declarationText);
  EXPECT_EQ(DocumentedDeclarations(METHOD_REFERENCE_PATH), registered);
}

}  // namespace
