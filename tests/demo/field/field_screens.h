#pragma once
// Which of the field's screens is up, as the play-through's observer asks at every presented frame.
#include <vector>

#include "demo/demo_frames.h"

namespace demo_play {

/// Null outside the field; "" while the field shows its room with nothing over it and the party
/// free; else what holds it: the name of the screen it opened ("menu", "workshop", "crafting",
/// "encyclopedia", "shop", "save", "ring", "drop-list"), or "interaction" (a talk, a script).
const char* field_screen(void);
/// The room the field shows (its scene).
int field_room(void);
/// The VRAM areas of the room's textures and palettes: the map's texture and palettes, and each
/// loaded actor resource's pictures and palette.
std::vector<PictureArea> field_vram_areas(void);

}  // namespace demo_play
