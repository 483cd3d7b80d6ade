#pragma once
// The ring menu's window slots: 36 bytes on the console, 48 natively (two callbacks).
#include <cstdint>

struct MenuSlot_s;
using MenuSlot = MenuSlot_s;
/// Draws a slot's contents, or runs its per-frame input.
using MenuSlotCallback = void (*)(MenuSlot* slot);

struct MenuSlot_s {
    std::uint8_t active;
    std::uint8_t index;
    std::uint8_t anim_frame;
    std::uint8_t has_title;
    std::uint32_t navigation;  ///< MenuListNavigation bits
    std::uint16_t x, y;
    std::int16_t w, h;
    std::uint16_t lerp_cur_a, lerp_cur_b;
    std::uint16_t lerp_target_a, lerp_target_b;
    std::uint8_t lerp_steps;
    std::uint8_t _pad[3];
    MenuSlotCallback content_cb;
    MenuSlotCallback tick_cb;
};
static_assert(sizeof(MenuSlot) == 48, "native MenuSlot");
