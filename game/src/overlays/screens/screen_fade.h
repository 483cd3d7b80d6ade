#pragma once
// The full-screen colour fade of the title and new-game screens: 256 per component leaves the
// picture as it is, less darkens, more brightens.
#include <cstdint>

struct ScreenFrame;
struct OT_TYPE;

struct ScreenFadeWords {
    std::int32_t red, green, blue;
    std::int32_t steps_remaining;
};
struct ScreenFadeColour {
    std::int32_t red, green, blue;
};

extern ScreenFadeWords g_fade_target;
extern ScreenFadeColour g_fade_current;

/// Black at once: current and target (0, 0, 0), no steps.
void reset_fade_state(void);
void set_fade_target(int red, int green, int blue, int steps);
/// One fade step and its primitives, linked at ordering-table entry 0 so that they draw last.
void update_and_draw_fade(ScreenFrame* frame);
/// The same for any ordering table: `entry` is its entry 0, `cursor` its primitive cursor.
void update_and_draw_fade_at(OT_TYPE* entry, std::uint8_t*& cursor);
/// The fade rectangle for one colour, linked at `entry`: nothing for (256, 256, 256); otherwise a
/// tile drawn subtractive (255 - c, 256 subtracting nothing) or, when red is above 256, additive
/// (c - 1 in 8 bits); a grey level may instead be the remastered edition's own fade picture.
void draw_fade_colour(OT_TYPE* entry, std::uint8_t*& cursor, int red, int green, int blue);
