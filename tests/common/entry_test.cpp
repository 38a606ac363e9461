// The entry as every plug-in has it: a host that cannot take a version or
// methods gets nothing registered at all.
#include <string>

#include "tests/common/plugin_fixture.h"

namespace {

template <class Fixture>
class Entry : public Fixture {};

using Plugins = ::testing::Types<
#ifdef VYR_PLUGIN_PATH
    GraphicsPluginTest,
#endif
    PluginTest>;
// Each plug-in by its library's file name.
struct PluginName {
  template <class Fixture>
  static std::string GetName(int) {
    std::string path = Fixture::kPath;
    path = path.substr(path.find_last_of("/\\") + 1);
    return path.substr(0, path.find('.'));
  }
};
TYPED_TEST_SUITE(Entry, Plugins, PluginName);

TYPED_TEST(Entry, HostWithoutVersionOrMethodCallbackGetsNoRegistration) {
  for (const char* missing : {host::RegisterPluginVersion::kName, host::PluginRegisterMethod::kName}) {
    SCOPED_TRACE(missing);
    this->SetUp();  // a fresh load and host for each
    emu::Host host;
    host.Remove(missing);
    host.Load(this->library_->entry());
    EXPECT_TRUE(host.methods().empty());
    EXPECT_TRUE(host.extensions().empty());
    EXPECT_TRUE(host.buildStringCalls().empty());
  }
}

}  // namespace
