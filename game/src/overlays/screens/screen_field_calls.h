#pragma once
// Services of the field that the name entry and the game-over screen call: its sound effects, its
// text drawing, its music volume and its sound-effect table.
#include <cstddef>
#include <cstdint>

struct OT_TYPE;

/// Plays a sound effect at full volume with pan `pan` (128 = centre).
void field_play_sound(int sound, int pan);
/// Plays entry `index` of the field's sound-effect set.
void field_play_set_sfx(int index, int pan, int a, int b);
/// Resets the text engine's per-frame scratch.
void field_text_reset_scratch(void);
/// Uploads the glyphs built this frame.
void field_text_upload_immediate_cache(void);
/// Draws game-encoded text as glyph sprites linked at `ot`; flags 0 left at x, 1 right-aligned
/// on x, 2 centred on x, 0x80 outlined. The next free primitive.
std::uint8_t* field_draw_text(std::uint8_t* prim, OT_TYPE* ot, const std::uint8_t* text, int colour, int x, int y,
                              int flags);
/// Builds one 32-byte sprite (`SPRT`) per glyph of `text` at `prim`; the glyph count.
int field_text_build_sprites(std::uint8_t* prim, const std::uint8_t* text, int style);

/// The field's music volume (0 to 127), set before it starts a song.
extern std::int32_t g_zemo_music_volume;
/// The field's sound-effect table: a 12-byte head, then the table.
extern std::uint8_t g_sfx_table_buffer[];
extern const std::size_t g_sfx_table_buffer_bytes;
