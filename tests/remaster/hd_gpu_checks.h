#pragma once
// The check both HD GPU tests make over VRAM cleared to green (0, 16, 0): an opaque red and an
// opaque blue texel, a half-transparent white one blended over the green, and the green outside.
#include <gtest/gtest.h>

#include "gpu/gpu_scene.h"

namespace hd_gpu_test {

struct Point {
    int x, y;
};

inline void ExpectColoursOverGreen(const gpu_test::Image& img, Point red, Point blue, Point half_white, Point outside) {
    using namespace gpu_test;
    EXPECT_EQ(img.At(red.x, red.y), Rgb5(31, 0, 0)) << "red";
    EXPECT_EQ(img.At(blue.x, blue.y), Rgb5(0, 0, 31)) << "blue";
    const std::uint16_t half = img.At(half_white.x, half_white.y);
    EXPECT_NEAR(R5(half), 16, 1) << "half white over green";
    EXPECT_NEAR(G5(half), 16 + 8, 1);
    EXPECT_NEAR(B5(half), 16, 1);
    EXPECT_EQ(img.At(outside.x, outside.y), Rgb5(0, 16, 0)) << "outside";
}

}  // namespace hd_gpu_test
