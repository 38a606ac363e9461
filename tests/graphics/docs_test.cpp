// The graphics method reference lists exactly what the plug-in registers:
// the class extension's methods, then the globals, in order.
#include "tests/common/plugin_fixture.h"
#include "tests/common/documented_declarations.h"

namespace {

class GraphicsReference : public GraphicsPluginTest {};

TEST_F(GraphicsReference, MatchesWhatThePlugInRegisters) {
  Load();
  std::vector<std::string> registered;
  for (const emu::RegisteredClassExtension& e : host_.extensions())
    for (const emu::RegisteredMethod& m : e.methods) registered.push_back(m.declarationText);
  for (const emu::RegisteredMethod& m : host_.methods()) registered.push_back(m.declarationText);
  EXPECT_EQ(registered.size(), 5u);
  EXPECT_EQ(DocumentedDeclarations(GRAPHICS_REFERENCE_PATH), registered);
}

}  // namespace
