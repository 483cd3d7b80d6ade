#pragma once
// The shop's eight windows: 12 bytes on the console, 16 natively (the draw function).
#include <cstdint>

struct ShopWindow;
using ShopWindowDrawFn = void (*)(ShopWindow* window);

struct ShopWindow {
    std::uint32_t frame;   ///< state, anim_step, x, y, width_low
    std::uint32_t extent;  ///< width_high, height
    ShopWindowDrawFn draw;
};
static_assert(sizeof(ShopWindow) == 16, "native ShopWindow");
