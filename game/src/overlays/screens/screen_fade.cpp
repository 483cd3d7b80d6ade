/*
 * Moves one global colour towards a global target and lays it over the whole picture. A caller
 * sets the target and step count once, then calls an update function every frame, which advances
 * the colour and passes it to draw_fade_colour. That last function uses neither global, so it can
 * also draw a fixed colour by itself.
 */
#include "overlays/screens/screen_fade.h"

#include "gpu/draw_hooks.h"
#include "gpu/widescreen.h"
#include "overlays/screens/screen_frame.h"

ScreenFadeWords g_fade_target;
ScreenFadeColour g_fade_current;

namespace {

constexpr std::int32_t k_unchanged = 256;
constexpr std::uint32_t k_additive_mode = 0xE1000025;
constexpr std::uint32_t k_subtractive_mode = 0xE1000045;

// Dividing the distance left by the steps left absorbs integer rounding, so the last step lands
// exactly on the target: 0 to 256 in 3 steps gives 85, 170, 256. The step count must not be 0.
void step(std::int32_t& current, std::int32_t target, std::int32_t steps) { current += (target - current) / steps; }

// 255 - c darkens by what is missing from full brightness; 256 itself subtracts nothing.
std::uint8_t subtracted(std::int32_t c) { return c == k_unchanged ? 0 : static_cast<std::uint8_t>(255 - c); }

}  // namespace

void reset_fade_state(void) {
    g_fade_current = {0, 0, 0};
    g_fade_target = {0, 0, 0, 0};
}

// The current colour is left alone, so a new fade starts from wherever the last one stood; 0 steps
// jumps to the target at the next update.
void set_fade_target(int red, int green, int blue, int steps) { g_fade_target = {red, green, blue, steps}; }

void update_and_draw_fade(ScreenFrame* frame) {
    update_and_draw_fade_at(&frame->ordering_table[0], frame->primitive_cursor);
}

void update_and_draw_fade_at(OT_TYPE* entry, std::uint8_t*& cursor) {
    ScreenFadeColour& c = g_fade_current;
    if (g_fade_target.steps_remaining != 0) {
        step(c.red, g_fade_target.red, g_fade_target.steps_remaining);
        step(c.green, g_fade_target.green, g_fade_target.steps_remaining);
        step(c.blue, g_fade_target.blue, g_fade_target.steps_remaining);
        // Counted down only after all three components have moved, so they share one divisor and
        // the last step divides by 1.
        --g_fade_target.steps_remaining;
    } else {
        c = {g_fade_target.red, g_fade_target.green, g_fade_target.blue};
    }
    draw_fade_colour(entry, cursor, c.red, c.green, c.blue);
}

void draw_fade_colour(OT_TYPE* entry, std::uint8_t*& cursor, int red, int green, int blue) {
    if (red == k_unchanged && green == k_unchanged && blue == k_unchanged) return;

    const int m = sov_native_widescreen_margin();
    // The margin widens the rectangle on both sides: a margin of 50 gives x -50 and width 420.
    const auto x = static_cast<short>(-m);
    const auto w = static_cast<short>(320 + 2 * m);
    if (red == green && green == blue && red <= 255) {
        // The remastered edition may draw its own fade picture over a grey level.
        std::uint8_t* const start = cursor;
        SPRT* sprite = screen_take<SPRT>(cursor);
        SetSprt(sprite);
        sprite->r0 = sprite->g0 = sprite->b0 = 0x80;
        sprite->x0 = x;
        sprite->w = w;
        sprite->h = 240;
        if (sov_draw_fade(screen_code(sprite), red, x, 0, w, 240) != 0) {
            AddPrim(entry, sprite);
            return;
        }
        // The hook declined, so the sprite's bytes are handed back and the tile is built in the
        // same place.
        cursor = start;
    }
    TILE* tile = screen_take<TILE>(cursor);
    SetTile(tile);
    SetSemiTrans(tile, 1);
    tile->x0 = x;
    tile->w = w;
    tile->h = 240;
    const bool additive = red > k_unchanged;
    if (additive) {
        // The cast keeps the low 8 bits: 300 becomes 299, stored as 43, which is the amount added.
        tile->r0 = static_cast<std::uint8_t>(red - 1);
        tile->g0 = static_cast<std::uint8_t>(green - 1);
        tile->b0 = static_cast<std::uint8_t>(blue - 1);
    } else {
        tile->r0 = subtracted(red);
        tile->g0 = subtracted(green);
        tile->b0 = subtracted(blue);
    }
    AddPrim(entry, tile);
    // AddPrim links at the front of the entry, so the mode added last is processed before the tile
    // that needs it.
    AddPrim(entry, screen_draw_mode(cursor, additive ? k_additive_mode : k_subtractive_mode));
}
