#pragma once
// What the play-through's observer checks of the field's VRAM: a screen the field opens (its menu,
// ring, lists, workshops, encyclopedia, shop) gives the room back with its textures and palettes as
// they were, so the room looks the same after it.
#include <string>
#include <vector>

#include "demo/demo_frames.h"

namespace demo_play {

/// Watches VRAM at every presented frame. `screen` says what holds the field: null outside it, ""
/// while the field shows its room with nothing over it, else the screen's name; `room` names the
/// room shown and `areas` gives the VRAM rectangles of its textures and palettes. Each time the
/// field gets its room back (after the first time in a room, its opening), the areas are compared
/// with what they held on the last frame before: the results write
/// "vram.txt", a line "<screens> <words changed> <areas>" each time, naming the screens that held
/// the field between and the areas that changed ("-" none).
void watch_field_vram(const char* (*screen)(void), int (*room)(void), std::vector<PictureArea> (*areas)(void));

}  // namespace demo_play
