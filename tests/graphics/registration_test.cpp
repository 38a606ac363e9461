// What the graphics plug-in hands the host when it loads: the Graphics class
// extension, word by word, and then its three globals.
#include <cstring>
#include <string>

#include "graphics/method_table.h"
#include "tests/common/documented_declarations.h"
#include "tests/common/plugin_fixture.h"

namespace {

// The golden test: the class extension's methods and then the globals, as
// the graphics method reference lists them, are what the host is handed.
class GraphicsRegistration : public GraphicsPluginTest {
 protected:
  // The reference lists the class's methods first and the globals after them, so one cut at the
  // class's method count gives both expected lists.
  GraphicsRegistration() {
    const std::vector<std::string> documented = DocumentedDeclarations(GRAPHICS_REFERENCE_PATH);
    const std::size_t inClass = vyr::CountAt(vyr::Where::kGraphicsClass);
    // A reference shorter than the class's count would put the cut past the end of the vector.
    // Both lists then stay empty, and the count check in the first test fails.
    if (documented.size() < inClass) return;
    extensionDeclarations_.assign(documented.begin(), documented.begin() + static_cast<std::ptrdiff_t>(inClass));
    globalDeclarations_.assign(documented.begin() + static_cast<std::ptrdiff_t>(inClass), documented.end());
  }
  // Keeps the documented order, so a global registered out of turn shows up as a mismatch in the
  // event log.
  std::vector<std::string> GlobalEvents() const {
    std::vector<std::string> events;
    for (const std::string& d : globalDeclarations_) events.push_back("PluginRegisterMethod(" + emu::ParseDeclaration(d)->name + ")");
    return events;
  }
  std::vector<std::string> extensionDeclarations_, globalDeclarations_;
};

TEST_F(GraphicsRegistration, VersionThenTheExtensionThenThreeGlobalsInOrder) {
  // Each test loads the plug-in itself, because one of them has to change the host first.
  Load();
  std::vector<std::string> events = {"RegisterPluginVersion(5)", "PluginRegisterClassExtension(Graphics)"};
  for (const std::string& e : GlobalEvents()) events.push_back(e);
  // Compares the whole log, so an extra, missing or reordered registration fails.
  EXPECT_EQ(host_.events(), events);
  // Stops the test here on a mismatch, since the loop below relies on this sum to stay inside both
  // lists. With two extension methods, i = 2 reads globalDeclarations_[0].
  ASSERT_EQ(extensionDeclarations_.size() + globalDeclarations_.size(), vyr::kMethodCount);
  for (std::size_t i = 0; i < vyr::kMethodCount; ++i)
    EXPECT_EQ(i < extensionDeclarations_.size() ? extensionDeclarations_[i] : globalDeclarations_[i - extensionDeclarations_.size()],
              vyr::kMethods[i].declaration);

  const auto& globals = host_.methods();
  ASSERT_EQ(globals.size(), globalDeclarations_.size());
  for (std::size_t i = 0; i < globals.size(); ++i) {
    SCOPED_TRACE(globalDeclarations_[i]);
    EXPECT_EQ(globals[i].declarationText, globalDeclarations_[i]);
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
  // Ties the 18 words to the size of the definition, so a field added there breaks the build
  // instead of going unchecked.
  static_assert(sizeof words == sizeof(host::ClassExtensionDefinition));
  std::memcpy(words, &e.copy, sizeof words);
  for (int i = 0; i < 18; ++i) {
    SCOPED_TRACE("word " + std::to_string(i));
    switch (i) {
      case 0: EXPECT_EQ(words[i], 5); break;
      case 1: EXPECT_STREQ(reinterpret_cast<const char*>(words[i]), "Graphics"); break;
      // The address of the method list differs between builds, so here it only has to be set; its
      // entries are compared one by one below.
      case 9: EXPECT_NE(words[i], 0); break;
      case 10: EXPECT_EQ(words[i], 2); break;
      default: EXPECT_EQ(words[i], 0);
    }
  }

  ASSERT_EQ(e.methods.size(), extensionDeclarations_.size());
  // The same index also picks the global to compare with, so the first globals must follow the
  // extension's order.
  for (std::size_t i = 0; i < e.methods.size(); ++i) {
    SCOPED_TRACE(extensionDeclarations_[i]);
    EXPECT_EQ(e.methods[i].record, &e.record->methods[i]);
    EXPECT_EQ(e.methods[i].declarationText, extensionDeclarations_[i]);
    EXPECT_TRUE(e.methods[i].declaration.has_value());
    EXPECT_EQ(e.methods[i].copy.setter, nullptr);
    // One body serves the extension method and the global of that name:
    // the host passes the object first to both.
    EXPECT_EQ(e.methods[i].copy.function, host_.methods()[i].copy.function);
  }
}

TEST_F(GraphicsRegistration, HostWithoutClassExtensionsStillGetsTheThreeGlobals) {
  // Has to come before Load(), during which the plug-in looks the function up.
  host_.Remove<host::PluginRegisterClassExtension>();
  Load();
  EXPECT_TRUE(host_.extensions().empty());
  // Shows that the plug-in did ask for the function and went on without it; how often it asks is
  // left open.
  EXPECT_GE(host_.Lookups<host::PluginRegisterClassExtension>(), 1);
  std::vector<std::string> events = {"RegisterPluginVersion(5)"};
  for (const std::string& e : GlobalEvents()) events.push_back(e);
  EXPECT_EQ(host_.events(), events);
}

}  // namespace
