#pragma once
// One window of the card screens' kit: 12 bytes on the console, 16 natively (the draw function).
#include <cstdint>

#include "ruze/types.h"

/// Draws a window's content: ordering table, next free primitive and offsets in; next free out.
using CardMenuElementDrawFunc = std::uint8_t* (*)(u_long* ordering_table, std::uint8_t* primitive, std::int32_t x,
                                                 std::int32_t y);

struct CardMenuElement {
    std::uint32_t attr;  ///< bit fields, copied whole
    std::uint32_t size;  ///< bit fields, copied whole
    CardMenuElementDrawFunc draw;
};
static_assert(sizeof(CardMenuElement) == 16, "native CardMenuElement");
