#pragma once
// Services of the field that the name entry, the game-over screen and the ring menu call: its
// sound effects, its text, number and sprite-digit drawing and its inventory records.
#include <cstddef>
#include <cstdint>

#include "overlays/field/text/field_sprite_text.h"

/// Plays a sound effect at full volume with pan `pan` (128 = centre).
void field_play_sound(int sound, int pan);
/// Plays entry `index` of the field's sound-effect set.
void field_play_set_sfx(int index, int pan, int a, int b);
