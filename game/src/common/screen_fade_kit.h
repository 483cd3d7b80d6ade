#pragma once
// The full-screen fade of the secondary screens and the field: a level per channel that a screen
// reaches over a number of frames.
#include <cstdint>

struct OT_TYPE;

/// A fade level per channel and the frames left to reach it: 256 neutral, 0-255 darker, 257-512
/// brighter.
struct ScreenFade {
    std::int16_t red, green, blue;
    std::int16_t steps_remaining;
};
static_assert(sizeof(ScreenFade) == 8, "ScreenFade is the console's record");

/// The fade pair of one screen: the level to reach and the level drawn this frame.
struct ScreenFadePair {
    ScreenFade& target;
    ScreenFade& current;
};

/// Sets the level to reach in `steps` frames (0: at the next drawing).
void screen_fade_set_target(ScreenFade& target, std::int16_t red, std::int16_t green, std::int16_t blue,
                            std::int16_t steps);
/// Advances the current level one frame and links the fade at `entry` from `place`; returns the
/// next free place (the same place when the level is neutral).
std::uint8_t* screen_fade_render(ScreenFadePair fade, std::uint8_t* place, OT_TYPE* entry);
