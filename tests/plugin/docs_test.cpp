// The method reference for BASIC callers lists exactly the declarations the
// plug-in registers, in order.
#include "tests/common/plugin_fixture.h"
#include "tests/common/documented_declarations.h"

namespace {

using MethodReference = LoadedPluginTest;

TEST_F(MethodReference, MatchesWhatThePlugInRegisters) {
  std::vector<std::string> registered;
  for (const emu::RegisteredMethod& m : host_.methods()) registered.push_back(m.declarationText);
  EXPECT_EQ(DocumentedDeclarations(METHOD_REFERENCE_PATH), registered);
}

}  // namespace
