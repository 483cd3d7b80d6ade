/*
 * Moves a screen's fade level one step towards its target on each drawing call and lays the result
 * over the picture as a single primitive. Setting a target only stores it: the drawing call does
 * the stepping, so it has to run once per frame for the step count to mean frames. Packets are cut
 * from the caller's buffer and linked into the ordering table, and the returned pointer tells
 * where the next one may go. Panel outlines are written into a caller's buffer in the same way.
 */
#include <cstring>

#include "common/overlay_kits.h"
#include "gpu/draw_hooks.h"
#include "gpu/widescreen.h"
#include "libgpu.h"

namespace {

constexpr std::int16_t k_neutral = 256;
constexpr std::uint32_t k_additive_mode = 0xE1000025;
constexpr std::uint32_t k_subtractive_mode = 0xE1000045;

// The console divides by the count before lowering it, truncating toward zero.
std::int16_t stepped(std::int16_t current, std::int16_t target, std::int16_t steps) {
    // From 256 to 0 in 4 steps the levels run 192, 128, 64, 0: the last step divides by 1 and so
    // lands exactly on the target. `steps` must not be 0.
    return static_cast<std::int16_t>(current + (target - current) / steps);
}

// 256 subtracts nothing; other levels subtract what they lack from 255, kept to a byte.
std::uint8_t subtracted(std::int16_t level) {
    // Neutral needs its own case, since 255 - 256 would wrap to 255 in a byte and black the
    // channel out.
    return level == k_neutral ? 0 : static_cast<std::uint8_t>(255 - level);
}

// Moves `place` past the packet it hands out; the caller guarantees the room. The zeroing also
// supplies fields that are never set, such as the tile's x0 and y0.
template <class T>
T* take(std::uint8_t*& place) {
    auto* packet = reinterpret_cast<T*>(place);
    std::memset(packet, 0, sizeof(T));
    place += sizeof(T);
    return packet;
}

}  // namespace

void screen_fade_set_target(ScreenFade& target, std::int16_t red, std::int16_t green, std::int16_t blue,
                            std::int16_t steps) {
    target = {red, green, blue, steps};
}

std::uint8_t* screen_fade_render(ScreenFadePair fade, std::uint8_t* place, OT_TYPE* entry) {
    ScreenFade& target = fade.target;
    ScreenFade& c = fade.current;
    if (target.steps_remaining != 0) {
        c.red = stepped(c.red, target.red, target.steps_remaining);
        c.green = stepped(c.green, target.green, target.steps_remaining);
        c.blue = stepped(c.blue, target.blue, target.steps_remaining);
        --target.steps_remaining;
    } else {
        c.red = target.red;
        c.green = target.green;
        c.blue = target.blue;
    }
    if (c.red == k_neutral && c.green == k_neutral && c.blue == k_neutral) return place;

    if (c.red == c.green && c.green == c.blue && c.red >= 0 && c.red <= 255) {
        // The remastered edition may draw its own fade over a grey level.
        const int m = sov_native_widescreen_margin();
        // The sprite is built through a copy of `place`, so when the fade call returns 0 the tile
        // below reuses the same bytes.
        std::uint8_t* after = place;
        SPRT* sprite = take<SPRT>(after);
        sprite->len = 4;
        sprite->r0 = sprite->g0 = sprite->b0 = 0x80;
        sprite->code = 0x64;
        sprite->x0 = static_cast<short>(-m);
        sprite->w = static_cast<short>(320 + 2 * m);
        sprite->h = 240;
        auto* word = reinterpret_cast<std::uint32_t*>(&sprite->r0);
        if (sov_draw_fade(word, c.red, -m, 0, 320 + 2 * m, 240) != 0) {
            AddPrim(entry, sprite);
            return after;
        }
    }

    // The console tile keeps to 320 pixels whatever the margin.
    TILE* tile = take<TILE>(place);
    tile->len = 3;
    tile->code = 0x62;
    tile->w = 320;
    tile->h = 240;
    const bool additive = c.red >= 257;
    if (additive) {
        // Level 257 becomes 256, whose low byte adds 0; level 512 becomes 511, whose low byte adds
        // 255.
        tile->r0 = static_cast<std::uint8_t>(c.red - 1);
        tile->g0 = static_cast<std::uint8_t>(c.green - 1);
        tile->b0 = static_cast<std::uint8_t>(c.blue - 1);
    } else {
        tile->r0 = subtracted(c.red);
        tile->g0 = subtracted(c.green);
        tile->b0 = subtracted(c.blue);
    }
    AddPrim(entry, tile);
    DR_TPAGE* mode = take<DR_TPAGE>(place);
    mode->len = 1;
    mode->code[0] = additive ? k_additive_mode : k_subtractive_mode;
    // AddPrim puts a packet ahead of those already at the entry, so the mode, added last, takes
    // effect before the tile is drawn.
    AddPrim(entry, mode);
    return place;
}

LINE_F2* emit_panel_outline(LINE_F2* line, OT_TYPE* entry, std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height, std::int32_t color) {
    const std::int32_t right = x + width;
    const std::int32_t bottom = y + height;
    const std::int32_t ends[4][4] = {
        {x, y, right, y}, {right, y, right, bottom}, {right, bottom, x, bottom}, {x, y, x, bottom}};
    // The buffer behind `line` needs room for four packets, one per edge.
    for (const auto& e : ends) {
        std::memset(line, 0, sizeof *line);
        line->len = 3;
        line->code = 0x40;
        line->r0 = static_cast<std::uint8_t>(color);
        line->g0 = static_cast<std::uint8_t>(color >> 8);
        line->b0 = static_cast<std::uint8_t>(color >> 16);
        line->x0 = static_cast<short>(e[0]);
        line->y0 = static_cast<short>(e[1]);
        line->x1 = static_cast<short>(e[2]);
        line->y1 = static_cast<short>(e[3]);
        AddPrim(entry, line);
        ++line;
    }
    return line;
}
