#pragma once
// Text drawn outside the dialogue windows: window 1 becomes a scratch window with one 4080-pixel
// line, each text is typeset onto it and comes back as sprites cut out of the raster, and the used
// part goes up to VRAM once a frame. Numbers are drawn either as such text or from the 8 x 8 digit
// sheet; names, the dialog's item list and the inventory records have small helpers of their own.
#include <cstdint>

#include "libgpu.h"

struct FieldVec2s;
struct FieldItemRecord;

/// Most sprites one text can give: one per 256 x 12 band of the raster.
constexpr int FIELD_SPRITE_TEXT_MAX_SPRITES = 8;

// Sprite text and scaled quads (field_sprite_text.cpp, field_text_quad.cpp).
/// Closes a timed window 0 and turns window 1 into the empty scratch window; once a frame.
void field_text_reset_scratch(void);
/// Typesets `text` after the scratch line's last text and fills one `SPRT` per band it covers
/// (u, v, w, h and palette only); the sprite count. The text's width goes to `text_width` if given.
int field_text_build_measured_sprites(std::uint8_t* prim, const std::uint8_t* text, int text_style,
                                      std::int32_t* text_width);
/// The same without the width.
int field_text_build_sprites(std::uint8_t* prim, const std::uint8_t* text, int style);
/// The same, but 2 when the text gave no sprite.
int sov_native_field_quad_build_sprites(std::uint8_t* sprites, const std::uint8_t* text, int style);
/// Uploads the used part of the scratch line straight to VRAM; once a frame after the last text.
void field_text_upload_immediate_cache(void);
/// Checks its arguments (a bad one stops the field) and draws `text` as one scaled, slanted quad.
std::uint8_t* field_text_draw_scaled_quad(std::uint8_t* output, OT_TYPE* ot, const std::uint8_t* text, int style,
                                          std::int32_t x, std::int32_t y, std::int32_t flags, std::int32_t row,
                                          std::int32_t xs, std::int32_t ys, std::int32_t slant, std::int32_t fade);
/// The same without the checks; the caller vouches for them.
std::uint8_t* field_text_draw_scaled_quad_unchecked(std::uint8_t* output, OT_TYPE* ot, const std::uint8_t* text,
                                                    int style, int x, int y, int flags, int scratch_row, int x_scale,
                                                    int y_scale, int lower_x_offset, int add_fade_copy);

// Sprite digits (field_sprite_digits.cpp).
/// Four black copies of the last `sprite_count` sprites before the cursor, one pixel off each way,
/// drawn behind them; the cursor after the copies.
SPRT* field_add_sprite_outline(OT_TYPE* ordering_table, SPRT* sprite_cursor, int sprite_count);
/// One 8 x 8 glyph of the digit sheet (0-19); the caller selects the texture page.
SPRT* field_draw_sprite_glyph(SPRT* sprite, OT_TYPE* ordering_table, int glyph, const FieldVec2s* position,
                              int flags);
/// `value` right-aligned in `digit_count` places of 8 pixels; `position->x` ends after the last place.
void* field_draw_sprite_number(OT_TYPE* ordering_table, void* packet_cursor, int value, int digit_count,
                               FieldVec2s* position, int flags);

// Text utilities (field_text_utils.cpp).
/// Field UI text `n` (the remastered text where the edition has one); an empty text when missing.
const std::uint8_t* field_ui_text(std::int32_t n);
/// Text `n` of a name table of the field image (16-bit offsets from its start); empty when missing.
const std::uint8_t* field_image_text(const char* table_name, std::int32_t n);
/// Draws encoded text as sprites at (x, y): flags 1 right-aligned, 2 centred, 0x80 outlined.
std::uint8_t* field_draw_text(std::uint8_t* prim, OT_TYPE* ot, const std::uint8_t* text, int colour, int x, int y,
                              int flags);
/// Decimal digits of `number` and a 0; a negative number is led by the minus text (UI text 16).
/// The Japanese disc writes each digit as the two-byte code 0x1D d when `wide_request` is not 0;
/// otherwise, and always on the English disc, a digit is the one byte 0x30 + d.
void field_format_number(std::uint8_t* text, std::int32_t number, int wide_request = 0);
/// `field_format_number` with one-byte digits, then `field_draw_text` at the position.
std::uint8_t* field_draw_number(OT_TYPE* ot, std::uint8_t* sprite_cursor, std::int32_t value, int text_color,
                                const FieldVec2s* position, int flags);
/// The same with wide digits.
std::uint8_t* field_draw_number_wide(OT_TYPE* ot, std::uint8_t* sprite_cursor, std::int32_t value, int text_color,
                                     const FieldVec2s* position, int flags);
/// Byte length of an encoded name: a byte 0x19-0x1F takes the next byte with it, even a 0.
std::int32_t field_name_byte_length(const std::uint8_t* name);
/// Copies the name and its terminator; the bytes copied before the terminator.
std::int32_t field_copy_name(std::uint8_t* destination, const std::uint8_t* source);
/// Appends `source` to the name in `destination`; the new length.
std::int32_t field_append_name(std::uint8_t* destination, const std::uint8_t* source);
/// `field_copy_name` into `room` bytes: cut on a whole character and always terminated.
std::int32_t field_copy_name_sized(std::uint8_t* destination, std::int32_t room, const std::uint8_t* source);
/// `field_append_name` into `room` bytes: cut on a whole character and always terminated.
std::int32_t field_append_name_sized(std::uint8_t* destination, std::int32_t room, const std::uint8_t* source);

// The dialog's item list and the inventory (field_item_list.cpp).
constexpr int FIELD_DIALOG_ITEM_CAPACITY = 10;
extern std::uint8_t* g_field_dialog_item_texts[FIELD_DIALOG_ITEM_CAPACITY];
extern std::uint8_t g_field_dialog_item_quantities[FIELD_DIALOG_ITEM_CAPACITY];
/// Appends an entry while fewer than 10 are stored.
void field_append_dialog_item(const std::uint8_t* text, int quantity);
/// Adds each entry's quantity into the first earlier entry of the same text and removes it.
void field_merge_dialog_items(void);
/// The first inventory record whose name is empty, or none.
FieldItemRecord* field_find_free_inventory_record(void);
void field_copy_inventory_record(FieldItemRecord* destination, const FieldItemRecord* source);
/// Moves the used records to the front in their order and empties the rest.
void field_compact_inventory(void);
