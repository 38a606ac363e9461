// The drawing methods on real USER32: through the Graphics extension (object
// first) and through the globals (object as G), each call changes exactly
// the pixels that USER32 InvertRect changes for the same rectangle on an
// identical surface.
#include <windows.h>

#include <cstdint>

#include "tests/common/plugin_fixture.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr std::int32_t kMax = INT32_MAX;
constexpr std::int32_t kMin = INT32_MIN;

// A pattern in which every pixel differs from its neighbours, so a shifted
// or mirrored inversion cannot pass for the right one.
void Paint(emu::Canvas& canvas) {
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      canvas.SetPixel(x, y, (static_cast<std::uint32_t>(x * 7919 + y * 104729) * 2654435761u) & 0x00FFFFFFu);
}

// right = x + width and bottom = y + height, reduced to 32 bits: worked out
// in 64 bits here, independently of the plug-in's arithmetic.
std::int32_t Wrapped(std::int64_t sum) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(sum)); }

enum class Effect { kSome, kNone, kAsUser32 };

struct RectCase {
  const char* what;
  std::int32_t x, y, width, height;
  Effect effect;  // what the direct call does, where that is clear-cut
};

const RectCase kRects[] = {
    {"inside", 5, 4, 20, 10, Effect::kSome},
    {"single pixel", 63, 47, 1, 1, Effect::kSome},
    {"the whole canvas", 0, 0, kWidth, kHeight, Effect::kSome},
    {"over the top-left corner", -10, -6, 30, 20, Effect::kSome},
    {"over the bottom-right corner", 50, 40, 30, 30, Effect::kSome},
    {"off the canvas", 70, 50, 10, 10, Effect::kNone},
    {"zero width", 7, 3, 0, 10, Effect::kNone},
    {"zero height", 7, 3, 10, 0, Effect::kNone},
    {"zero size", 7, 3, 0, 0, Effect::kNone},
    {"negative width", 30, 20, -12, 9, Effect::kAsUser32},
    {"negative height", 30, 20, 12, -9, Effect::kAsUser32},
    {"negative size", 30, 20, -12, -9, Effect::kAsUser32},
    {"right wraps past INT32_MAX", 10, 10, kMax, 8, Effect::kAsUser32},
    {"bottom wraps past INT32_MAX", 10, 10, 8, kMax, Effect::kAsUser32},
    {"right wraps below INT32_MIN", -3, 10, kMin, 8, Effect::kAsUser32},
    {"bottom wraps below INT32_MIN", 10, -3, 8, kMin, Effect::kAsUser32},
    {"both wrap past INT32_MAX", 8, 12, kMax, kMax, Effect::kAsUser32},
    {"left at INT32_MAX", kMax, 0, kMax, 20, Effect::kAsUser32},
    {"left at INT32_MIN", kMin, 0, -1, 20, Effect::kAsUser32},
    {"huge canvas-covering rectangle", kMin / 2, kMin / 2, kMax, kMax, Effect::kAsUser32},
    {"largest sums", kMax, kMax, kMax, kMax, Effect::kAsUser32},
    {"smallest sums", kMin, kMin, kMin, kMin, Effect::kAsUser32},
};

struct MethodPair {
  const char* extension;
  const char* global;
};

const MethodPair kPairs[] = {{"InvertRect", "VyrInvertRect"}, {"HiliteRect", "VyrHiliteRect"}};

using GraphicsDrawing = LoadedGraphicsPluginTest;

TEST_F(GraphicsDrawing, ExtensionAndGlobalChangeTheSamePixelsAsUser32InvertRect) {
  for (const MethodPair& pair : kPairs) {
    for (const RectCase& c : kRects) {
      SCOPED_TRACE(std::string(pair.extension) + " / " + pair.global + ": " + c.what);
      auto viaExtension = MakeCanvas(kWidth, kHeight);
      auto viaGlobal = MakeCanvas(kWidth, kHeight);
      auto direct = MakeCanvas(kWidth, kHeight);
      ASSERT_TRUE(viaExtension && viaGlobal && direct);
      Paint(*viaExtension);
      Paint(*viaGlobal);
      Paint(*direct);
      const std::vector<std::uint32_t> before = direct->Pixels();

      const RECT rect{c.x, c.y, Wrapped(std::int64_t{c.x} + c.width), Wrapped(std::int64_t{c.y} + c.height)};
      InvertRect(static_cast<HDC>(direct->dc()), &rect);
      CallOn(viaExtension->object(), pair.extension,
             {emu::Arg::Int(c.x), emu::Arg::Int(c.y), emu::Arg::Int(c.width), emu::Arg::Int(c.height)});
      Call(pair.global, {emu::Arg::Obj(viaGlobal->object()), emu::Arg::Int(c.x), emu::Arg::Int(c.y),
                         emu::Arg::Int(c.width), emu::Arg::Int(c.height)});

      const std::vector<std::uint32_t> want = direct->Pixels();
      if (c.effect == Effect::kSome) {
        EXPECT_NE(want, before) << "the direct call should draw";
      } else if (c.effect == Effect::kNone) {
        EXPECT_EQ(want, before) << "the direct call should not draw";
      }
      EXPECT_TRUE(viaExtension->Pixels() == want) << "extension method " << pair.extension;
      EXPECT_TRUE(viaGlobal->Pixels() == want) << "global " << pair.global;
    }
  }
}

TEST_F(GraphicsDrawing, InvertingTwiceRestoresTheSurfaceAndOnlyTheGivenObjectIsDrawnOn) {
  auto target = MakeCanvas(kWidth, kHeight);
  auto bystander = MakeCanvas(kWidth, kHeight);
  ASSERT_TRUE(target && bystander);
  Paint(*target);
  Paint(*bystander);
  const std::vector<std::uint32_t> before = target->Pixels();

  CallOn(target->object(), "InvertRect", {emu::Arg::Int(5), emu::Arg::Int(4), emu::Arg::Int(20), emu::Arg::Int(10)});
  EXPECT_NE(target->Pixels(), before);
  // Inverted: the colour bits of a pixel inside flip, one outside stays.
  EXPECT_EQ(target->Pixel(5, 4) & 0x00FFFFFFu, ~before[4 * kWidth + 5] & 0x00FFFFFFu);
  EXPECT_EQ(target->Pixel(24, 13) & 0x00FFFFFFu, ~before[13 * kWidth + 24] & 0x00FFFFFFu);
  EXPECT_EQ(target->Pixel(25, 13), before[13 * kWidth + 25]);
  EXPECT_EQ(target->Pixel(24, 14), before[14 * kWidth + 24]);
  Call("VyrHiliteRect", {emu::Arg::Obj(target->object()), emu::Arg::Int(5), emu::Arg::Int(4), emu::Arg::Int(20),
                         emu::Arg::Int(10)});
  EXPECT_TRUE(target->Pixels() == before);
  EXPECT_TRUE(bystander->Pixels() == before);
}

// A host without REALGraphicsDC, or one that knows no context for the
// object: the methods hand USER32 device context 0, which draws nothing and
// does not fail.
using GraphicsWithoutContext = GraphicsPluginTest;

TEST_F(GraphicsWithoutContext, MethodsPassContextZeroAndNothingIsDrawn) {
  for (const bool hostHasCallback : {false, true}) {
    SCOPED_TRACE(hostHasCallback ? "REALGraphicsDC answers null" : "no REALGraphicsDC");
    SetUp();
    emu::Host host;
    if (!hostHasCallback) host.Remove<host::GraphicsDC>();
    host.graphicsDC = nullptr;
    host.Load(library_->entry());

    auto canvas = MakeCanvas(kWidth, kHeight);
    ASSERT_TRUE(canvas);
    Paint(*canvas);
    const std::vector<std::uint32_t> before = canvas->Pixels();
    host::Object self = canvas->object();
    const std::vector<emu::Arg> rect = {emu::Arg::Int(0), emu::Arg::Int(0), emu::Arg::Int(kWidth),
                                        emu::Arg::Int(kHeight)};
    std::vector<emu::Arg> withObject = rect;
    withObject.insert(withObject.begin(), emu::Arg::Obj(self));
    for (const char* method : {"InvertRect", "HiliteRect"}) {
      const emu::RegisteredMethod* m = host.FindExtension("Graphics", method);
      ASSERT_NE(m, nullptr) << method;
      EXPECT_TRUE(std::holds_alternative<emu::CallResult>(host.Call(*m, rect, &self))) << method;
    }
    for (const char* method : {"VyrInvertRect", "VyrHiliteRect"})
      EXPECT_TRUE(std::holds_alternative<emu::CallResult>(host.Call(method, withObject))) << method;

    EXPECT_TRUE(canvas->Pixels() == before);
    // Asked for at every call, the answer never being cached as found.
    if (!hostHasCallback) {
      EXPECT_EQ(host.Lookups<host::GraphicsDC>(), 4);
    }
  }
}

}  // namespace
