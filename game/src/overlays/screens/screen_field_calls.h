#pragma once
// Services of the field that the name entry, the game-over screen and the ring menu call: its
// sound effects, its text, number and sprite-digit drawing, its inventory records, its music volume
// and its sound-effect table.
#include <cstddef>
#include <cstdint>

#include "overlays/field/text/field_sprite_text.h"

/// Plays a sound effect at full volume with pan `pan` (128 = centre).
void field_play_sound(int sound, int pan);
/// Plays entry `index` of the field's sound-effect set.
void field_play_set_sfx(int index, int pan, int a, int b);

/// The field's music volume (0 to 127), set before it starts a song.
extern std::int32_t g_zemo_music_volume;
/// The field's sound-effect table: a 12-byte head, then the table.
extern std::uint8_t g_sfx_table_buffer[];
extern const std::size_t g_sfx_table_buffer_bytes;
