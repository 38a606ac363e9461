// The graphics plug-in's methods ask for no memory at all: every call of
// every registered method, global or extension, with or without a drawing
// surface, makes no request through the DLL's allocation imports.
#include "emulator/allocation_hooks.h"
#include "emulator/arguments.h"
#include "tests/common/plugin_fixture.h"

namespace alloc = emu::allocations;

namespace {

class GraphicsAllocation : public LoadedGraphicsPluginTest {
 protected:
  void SetUp() override {
    LoadedGraphicsPluginTest::SetUp();
    if (HasFatalFailure()) return;
    const auto error = alloc::Install(reinterpret_cast<const void*>(library_->entry()));
    ASSERT_FALSE(error) << *error;
  }
  void TearDown() override { alloc::Stop(); }

  void ExpectNoRequests(const emu::RegisteredMethod& m, host::Object object, const host::Object* self) {
    for (std::int32_t integer : {0, 5, -3, 100000}) {
      SCOPED_TRACE(m.declarationText + " with " + std::to_string(integer));
      const auto args = emu::ArgumentsFor(*m.declaration, host_, "", integer, object);
      alloc::Fail(0, true);  // a request would fail, and show
      Checked(host_.Call(m, args, self));
      EXPECT_EQ(alloc::Requests(), 0);
      alloc::Stop();
    }
  }
};

TEST_F(GraphicsAllocation, NoMethodAsksForMemory) {
  ASSERT_FALSE(host_.methods().empty());
  auto canvas = MakeCanvas(64, 48);
  ASSERT_NE(canvas, nullptr);
  for (host::Object object : {canvas->object(), host::Object{nullptr}}) {
    for (const emu::RegisteredMethod& m : host_.methods()) ExpectNoRequests(m, object, nullptr);
    for (const emu::RegisteredClassExtension& e : host_.extensions())
      for (const emu::RegisteredMethod& m : e.methods) ExpectNoRequests(m, object, &object);
  }
}

}  // namespace
