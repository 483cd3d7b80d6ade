#pragma once
// Records of the field's interface that hold addresses: its eight menu windows, the text engine's
// macro slots and the floating actor texts.
#include <cstdint>

struct FieldMenuElement;
/// Draws a window's content at the window's offsets.
using FieldMenuElementDrawFn = void (*)(FieldMenuElement* element, std::int32_t x, std::int32_t y);

struct FieldMenuElement {
    std::uint32_t attr;  ///< FieldMenuAttr bits
    std::uint32_t size;  ///< FieldMenuSize bits
    std::int16_t scroll;
    std::int16_t scroll_target;
    std::int16_t scroll_ticks;
    std::uint16_t padE;
    FieldMenuElementDrawFn draw;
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
