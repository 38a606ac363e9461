// Reads back the PNG files that the plughost runner wrote after drawing on
// a 200x120 canvas (see CMakeLists.txt): white, with the rectangle from
// (20, 10) to (100, 50) inverted to black, whichever way the method was named.
#include <gtest/gtest.h>

#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"

namespace {

const char* const kFiles[] = {RUNNER_PNG_GLOBAL, RUNNER_PNG_EXTENSION, RUNNER_PNG_BARE_NAME};

TEST(GraphicsRunnerPng, ShowsTheInvertedRectangleOnTheWhiteCanvas) {
  for (const char* path : kFiles) {
    SCOPED_TRACE(path);
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(path, &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 120);
    EXPECT_EQ(channels, 3);
    int wrong = 0;
    for (int y = 0; y < height && y < 120; ++y)
      for (int x = 0; x < width && x < 200; ++x) {
        const bool inside = x >= 20 && x < 100 && y >= 10 && y < 50;
        const unsigned char want = inside ? 0 : 255;
        const unsigned char* p = pixels + (y * width + x) * 3;
        if (p[0] != want || p[1] != want || p[2] != want) {
          if (++wrong <= 5)
            ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(p[0]) << "," << int(p[1]) << ","
                          << int(p[2]) << ", want " << int(want);
        }
      }
    EXPECT_EQ(wrong, 0);
    stbi_image_free(pixels);
  }
}

}  // namespace
