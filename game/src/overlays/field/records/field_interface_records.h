#pragma once
// Records of the field's interface that hold addresses: its eight menu windows, the text engine's
// macro slots and the floating actor texts.
#include <cstdint>

struct FieldMenuElement;
struct OT_TYPE;
/// Draws a window's content into `ot` at the packet cursor, offset by (x, y) from the window's
/// inside, `height` rows of it visible; the next free packet.
using FieldMenuDrawFn = std::uint8_t* (*)(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x, std::int32_t y,
                                          std::int32_t height, FieldMenuElement* element);

struct FieldMenuElement {
    std::uint32_t attr;  ///< FieldMenuAttr bits
    std::uint32_t size;  ///< FieldMenuSize bits
    std::int16_t scroll;
    std::int16_t scroll_target;
    std::int16_t scroll_ticks;
    std::uint16_t padE;
    FieldMenuDrawFn draw;
};
static_assert(sizeof(FieldMenuElement) == 24, "native FieldMenuElement");

struct FieldTextMacro {
    std::uint8_t character_limit;  ///< 255: no limit
    std::uint8_t _pad1[3];
    const std::uint8_t* text;
};
static_assert(sizeof(FieldTextMacro) == 16, "native FieldTextMacro");

struct FieldActorText {
    const std::uint8_t* text;
    std::int32_t state;
};
static_assert(sizeof(FieldActorText) == 16, "native FieldActorText");
