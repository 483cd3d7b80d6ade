#pragma once
// The fixed entry points through which the game's screens ask the remastered edition to replace or
// add HD drawing; the field's sprite and tile hooks also raise graphics boundary events.
#include <cstdint>

#include "libgpu.h"

/// Links a field sprite packet at the head of an ordering-table entry (boundary event 10).
void sov_draw_field_sprite(OT_TYPE* list, void* quad, int resource, int frame, int x, int y, int z);
/// Links the packet chain first … last at the head of an ordering-table entry (boundary event 11).
void sov_draw_field_tiles(OT_TYPE* list, void* first, void* last, int part, int shade);
/// Offers the grey screen fade to the HD renderer: `code` points at the colour word of a prepared
/// 4-word sprite packet. Non-zero when it took the fade over (the packet's code word is then its
/// own marker and the caller links the packet as it is).
int sov_draw_fade(std::uint32_t* code, int brightness, int x, int y, int w, int h);

// The hooks that hand their arguments to the remastered edition unchanged (see remaster_draw.h).
void sov_draw_field_map_ready(const void* lookup);
void sov_draw_field_tile_record(const void* desc, const void* record);
int sov_draw_field_layer_shift(int scale, int camera_x, int room_width, int room_depth);
/// The room art's left and right edges when its HD background reaches beyond the room: 1, else 0.
int sov_draw_field_room_extent(int room_width, int room_depth, int* left, int* right);
void sov_draw_field_tile_copied(const void* to, const void* from);
void sov_draw_field_tile(std::uint32_t* code, const void* record);
int sov_draw_field_menu_frame(std::uint32_t* code, int stride, int count, int x, int y, int w, int h);
void sov_draw_field_menu_arrow(std::uint32_t* code, int stride, int count, int x, int y, int up);
void sov_draw_text_window_frame(std::uint32_t* code, int words, int stride, int count, int x, int y,
                                int w, int h, int window_w, int window_h);
void sov_draw_text_window_prompt(std::uint32_t* code, int frame);
int sov_draw_text_window_advance(int window, int line, int x, int code, int width);
void sov_draw_text_window_glyph(int window, int line, int x, int code, int colour);
void sov_draw_text_window_clear(int window);
void sov_draw_text_window_scroll(int window);
void sov_draw_text_window_line(std::uint32_t* code, int words, int stride, int count, int window, int line, int clut,
                               const int* area, int span, int clip_top);
int sov_draw_text_hd(void);
int sov_draw_text(std::uint32_t* code, const char* text, int colour, int x, int baseline, int align, int* left,
                  int* width);
void sov_draw_title_backdrop(std::uint32_t* code, int stride, int count);
void sov_draw_title_menu(std::uint32_t* code, int part, int index, int selected);
void sov_draw_wsel_loaded(void);
void sov_draw_wsel_picture(std::uint32_t* code, int stride, int count, int picture, int shadow, int x, int y);
void sov_draw_wsel_zoom(std::uint32_t* code);
int sov_draw_hero_select_slide(int entry, int slide);
void sov_draw_hero_select_strip(std::uint32_t* code, int entry, int x, int y);
void sov_draw_gname_background(std::uint32_t* code, int stride, int count);
void sov_draw_gname_glyph(std::uint32_t* code, int sprites, int stride, int glyph);
int sov_draw_gname_column(void);
int sov_draw_gname_tab_shift(void);
void sov_draw_gname_cursor(int position, int* x, int* y);
void sov_draw_encyclopedia_picture(std::uint32_t* code, int stride, int count, int resource);
int sov_draw_zukan_begin(void);
void sov_draw_zukan_end(void);
int sov_draw_zukan_on(void);
void sov_draw_zukan_picture(std::uint32_t* code, int picture, int x, int y, int w, int h, int tint);
int sov_draw_zukan_word(std::uint32_t* code, int word, int x, int baseline, int align, int tint, int* width);
int sov_draw_shop_begin(void);
void sov_draw_shop_end(void);
int sov_draw_cards_begin(void);
void sov_draw_cards_end(void);
void sov_draw_cards_frame(void);
int sov_draw_cards_on(void);
void sov_draw_cards_background(std::uint32_t* code, int stride, int count);
void sov_draw_cards_picture(std::uint32_t* code, int picture, int x, int y, int w, int h);
int sov_draw_cards_text(std::uint32_t* code, const char* text, int x, int baseline, int align, int style);
int sov_draw_menu_begin(void);
void sov_draw_menu_end(void);
void sov_draw_menu_frame(void);
int sov_draw_menu_hd(void);
int sov_draw_menu_columns(void);
int sov_draw_menu_tab_xy(int column, int row, int* x, int* y);
void sov_draw_menu_background(std::uint32_t* code, int stride, int count);
void sov_draw_menu_icon(std::uint32_t* code, int sprites, int stride, int icon, int mirror);
void sov_draw_menu_key(std::uint32_t* code, int stride, int x, int y, int w, int h, const char* name);
const char* sov_draw_menu_prompt(int which);
int sov_draw_menu_text(std::uint32_t* code, const char* text, int colour, int x, int baseline, int align, int* left,
                       int* width);
void sov_draw_wmap_status(std::uint32_t* code, int part);
void sov_draw_wmap_label(std::uint32_t* code, int selection, int tpage);
void sov_draw_wmap_panel(std::uint32_t* code, int stage);
void sov_draw_wmap_spirit(std::uint32_t* code, int spirit, int kind);
