#pragma once
// Services of the field that the name entry, the game-over screen and the ring menu call: its
// sound effects, its text, number and sprite-digit drawing, its inventory records, its music volume
// and its sound-effect table.
#include <cstddef>
#include <cstdint>

struct FieldItemRecord;
struct FieldVec2s;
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
/// Draws `value` in decimal as `field_draw_text` draws a text at `position`.
std::uint8_t* field_draw_number(OT_TYPE* ot, std::uint8_t* prim, int value, int colour, FieldVec2s* position,
                                int flags);
/// One 8 x 8 sprite glyph (digits 0-9, signs from 10, 11 the slash); the next free sprite.
std::uint8_t* field_draw_sprite_glyph(std::uint8_t* sprite, OT_TYPE* ot, int glyph, const FieldVec2s* position,
                                      int flags);
/// The first unused inventory record of the saved game; null when all 100 are in use.
FieldItemRecord* field_find_free_inventory_record(void);
void field_copy_inventory_record(FieldItemRecord* destination, const FieldItemRecord* source);
/// Moves the used inventory records to the front in their order and frees the rest.
void field_compact_inventory(void);

/// The field's music volume (0 to 127), set before it starts a song.
extern std::int32_t g_zemo_music_volume;
/// The field's sound-effect table: a 12-byte head, then the table.
extern std::uint8_t g_sfx_table_buffer[];
extern const std::size_t g_sfx_table_buffer_bytes;
