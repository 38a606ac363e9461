// What the graphics plug-in hands the host when it loads: the Graphics class
// extension, word by word, and then its three globals.
#include <cstring>
#include <string>

#include "tests/common/plugin_fixture.h"

namespace {

const char* const kExtensionDeclarations[] = {
    "InvertRect(inX As Integer, inY As Integer, inWidth As Integer, inHeight As Integer)",
    "HiliteRect(inX As Integer, inY As Integer, inWidth As Integer, inHeight As Integer)",
};

const char* const kGlobalDeclarations[] = {
    "VyrInvertRect(G As Graphics, inX As Integer, inY As Integer, inWidth As Integer, inHeight As Integer)",
    "VyrHiliteRect(G As Graphics, inX As Integer, inY As Integer, inWidth As Integer, inHeight As Integer)",
    "VyrUpdateMenu() As Integer",
};

using GraphicsRegistration = GraphicsPluginTest;

TEST_F(GraphicsRegistration, VersionThenTheExtensionThenThreeGlobalsInOrder) {
  Load();
  EXPECT_EQ(host_.events(), (std::vector<std::string>{
                                "RegisterPluginVersion(5)",
                                "PluginRegisterClassExtension(Graphics)",
                                "PluginRegisterMethod(VyrInvertRect)",
                                "PluginRegisterMethod(VyrHiliteRect)",
                                "PluginRegisterMethod(VyrUpdateMenu)",
                            }));

  const auto& globals = host_.methods();
  ASSERT_EQ(globals.size(), std::size(kGlobalDeclarations));
  for (std::size_t i = 0; i < globals.size(); ++i) {
    SCOPED_TRACE(kGlobalDeclarations[i]);
    EXPECT_EQ(globals[i].declarationText, kGlobalDeclarations[i]);
    EXPECT_TRUE(globals[i].declaration.has_value());
    EXPECT_NE(globals[i].copy.function, nullptr);
    EXPECT_EQ(globals[i].copy.setter, nullptr);
  }
}

TEST_F(GraphicsRegistration, ExtensionRecordIsVersionNameListAndCountWithEveryOtherWordZero) {
  Load();
  ASSERT_EQ(host_.extensions().size(), 1u);
  const emu::RegisteredClassExtension& e = host_.extensions()[0];

  host::Word words[18];
  static_assert(sizeof words == sizeof(host::ClassExtensionDefinition));
  std::memcpy(words, &e.copy, sizeof words);
  for (int i = 0; i < 18; ++i) {
    SCOPED_TRACE("word " + std::to_string(i));
    switch (i) {
      case 0: EXPECT_EQ(words[i], 5); break;
      case 1: EXPECT_STREQ(reinterpret_cast<const char*>(words[i]), "Graphics"); break;
      case 9: EXPECT_NE(words[i], 0); break;
      case 10: EXPECT_EQ(words[i], 2); break;
      default: EXPECT_EQ(words[i], 0);
    }
  }

  ASSERT_EQ(e.methods.size(), std::size(kExtensionDeclarations));
  for (std::size_t i = 0; i < e.methods.size(); ++i) {
    SCOPED_TRACE(kExtensionDeclarations[i]);
    EXPECT_EQ(e.methods[i].record, &e.record->methods[i]);
    EXPECT_EQ(e.methods[i].declarationText, kExtensionDeclarations[i]);
    EXPECT_TRUE(e.methods[i].declaration.has_value());
    EXPECT_EQ(e.methods[i].copy.setter, nullptr);
    // One body serves the extension method and the global of that name:
    // the host passes the object first to both.
    EXPECT_EQ(e.methods[i].copy.function, host_.methods()[i].copy.function);
  }
}

TEST_F(GraphicsRegistration, HostWithoutClassExtensionsStillGetsTheThreeGlobals) {
  host_.Remove<host::PluginRegisterClassExtension>();
  Load();
  EXPECT_TRUE(host_.extensions().empty());
  EXPECT_GE(host_.Lookups<host::PluginRegisterClassExtension>(), 1);
  EXPECT_EQ(host_.events(), (std::vector<std::string>{
                                "RegisterPluginVersion(5)",
                                "PluginRegisterMethod(VyrInvertRect)",
                                "PluginRegisterMethod(VyrHiliteRect)",
                                "PluginRegisterMethod(VyrUpdateMenu)",
                            }));
}

}  // namespace
