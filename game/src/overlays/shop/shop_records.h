#pragma once
// The shop's records: its eight windows (12 bytes on the console, 16 natively: the draw function),
// the lines of its list and the packet buffers of its two frames.
#include <cstdint>

struct OT_TYPE;

/// A window's content: drawn into `ot` at `cursor`, window coordinates less the insets; the cursor
/// after it.
using ShopWindowDrawFn = std::uint8_t* (*)(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x_inset,
                                           std::int32_t y_inset);

enum ShopWindowState : std::uint32_t {
    SHOP_WINDOW_FREE = 0,
    SHOP_WINDOW_OPENING = 1,
    SHOP_WINDOW_OPEN = 2,
    SHOP_WINDOW_CLOSING = 3,
};

struct ShopWindow {
    std::uint32_t frame;   ///< state 3 bits, anim_step 4, x 9, y 8, width_low 8 (from bit 0)
    std::uint32_t extent;  ///< width_high 1 bit, height 8
    ShopWindowDrawFn draw;
};
static_assert(sizeof(ShopWindow) == 16, "native ShopWindow");

/// The fields of a window's two words, unpacked.
struct ShopWindowFields {
    std::uint32_t state, anim_step;
    std::int32_t x, y, width, height;
};
ShopWindowFields shop_window_fields(const ShopWindow& window);
void shop_window_set_fields(ShopWindow& window, const ShopWindowFields& fields);

/// One line of a shop list: 0-255 a stackable item, 0x8000 + n item record n, 0xFFFF sold out.
struct ShopEntry {
    std::uint16_t id;
    std::uint16_t count;  ///< stock when buying (0 unlimited), what is held when selling
    std::int32_t price;
};
static_assert(sizeof(ShopEntry) == 8, "ShopEntry is the console's record");

constexpr std::int32_t shop_packet_bytes = 49152;
/// One frame's packets; the caller's work area holds two of them.
struct ShopPacketBuffer {
    std::uint8_t packets[shop_packet_bytes];
    std::uint8_t* prim_cursor;
};
