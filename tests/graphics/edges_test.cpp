// The rectangle a drawing method hands to USER32: right and bottom are
// 32-bit sums that wrap at the ends of the range, and nothing is clamped or
// swapped. Natively this runs under UndefinedBehaviorSanitizer too, which
// would report a signed overflow in the sums.
#include <gtest/gtest.h>

#include <cstdint>

#include "graphics/rect_edges.h"

namespace {

constexpr std::int32_t kMax = INT32_MAX;
constexpr std::int32_t kMin = INT32_MIN;

struct EdgesCase {
  const char* what;
  std::int32_t x, y, width, height;
  vyr::Edges want;
};

const EdgesCase kCases[] = {
    {"plain", 20, 10, 80, 40, {20, 10, 100, 50}},
    {"zero size", 7, 3, 0, 0, {7, 3, 7, 3}},
    {"negative size stays negative", 30, 20, -12, -9, {30, 20, 18, 11}},
    {"negative position", -10, -6, 30, 20, {-10, -6, 20, 14}},
    {"reaches INT32_MAX exactly", kMax - 5, kMax - 1, 5, 1, {kMax - 5, kMax - 1, kMax, kMax}},
    {"one past INT32_MAX wraps to INT32_MIN", kMax, kMax - 3, 1, 4, {kMax, kMax - 3, kMin, kMin}},
    {"wraps past INT32_MAX", kMax - 5, 10, 10, kMax, {kMax - 5, 10, kMin + 4, kMin + 9}},
    {"reaches INT32_MIN exactly", kMin + 5, -1, -5, kMin + 1, {kMin + 5, -1, kMin, kMin}},
    {"one below INT32_MIN wraps to INT32_MAX", kMin, kMin + 2, -1, -3, {kMin, kMin + 2, kMax, kMax}},
    {"wraps below INT32_MIN", -3, kMin + 2, kMin, -5, {-3, kMin + 2, kMax - 2, kMax - 2}},
    {"largest sums", kMax, kMax, kMax, kMax, {kMax, kMax, -2, -2}},
    {"smallest sums", kMin, kMin, kMin, kMin, {kMin, kMin, 0, 0}},
    {"extremes cancel", kMin, kMax, kMax, kMin, {kMin, kMax, -1, -1}},
};

TEST(GraphicsEdges, RightAndBottomAreWrappingSumsAndNothingIsNormalised) {
  for (const EdgesCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const vyr::Edges e = vyr::EdgesFrom(c.x, c.y, c.width, c.height);
    EXPECT_EQ(e.left, c.want.left);
    EXPECT_EQ(e.top, c.want.top);
    EXPECT_EQ(e.right, c.want.right);
    EXPECT_EQ(e.bottom, c.want.bottom);
  }
}

}  // namespace
