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

/// One line of a shop list: 0-255 a stackable item, 0x8000 + n item record n, 0xFFFF sold out.
struct ShopEntry {
    std::uint16_t id;
    std::uint16_t count;
    std::int32_t price;
};
static_assert(sizeof(ShopEntry) == 8, "ShopEntry is the console's record");
