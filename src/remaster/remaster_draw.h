/*
 * Lets the game's screens swap primitives they have already built for HD pictures, usually by
 * passing the primitive's words as `code`. The card and shop screens are bracketed by begin and
 * end calls: begin stores whether HD is on, and their drawing calls do nothing without it. The
 * message windows work from a record instead: glyphs are noted as they are typeset, advances are
 * computed from that record, and the finished line is turned into one picture. Clearing and
 * scrolling must follow the game's window, or a line would be drawn from stale glyphs.
 */
#pragma once
// Drawing of the remastered edition that the game's screens can ask for in place of, or beside,
// their own packets. Each returns 0 (or nothing) when it does not take the drawing over.
#include <cstdint>

#include "remaster/remaster.h"

void sov_remaster_map_ready(const void* lookup);
void sov_remaster_tile_record(const void* desc, const void* record);
int sov_remaster_layer_shift(int scale, int camera_x, int room_width, int room_depth);
int sov_remaster_room_extent(int room_width, int room_depth, int* left, int* right);
void sov_remaster_tile_copied(const void* to, const void* from);
void sov_remaster_tile(std::uint32_t* code, const void* record);
// Needs an open HD shop; x, y, w, h is the menu's own rectangle, and the frame is drawn 3 pixels
// beyond it on each side.
int sov_remaster_field_menu_frame(std::uint32_t* code, int stride, int count, int x, int y, int w, int h);
// x and y are the arrow's centre, and a nonzero `up` picks the upward one.
void sov_remaster_field_menu_arrow(std::uint32_t* code, int stride, int count, int x, int y, int up);
/// 1 when the HD message windows can be drawn (edition, switch, fallback frame and prompt).
int sov_remaster_dialog_ready(void);
void sov_remaster_text_window_frame(std::uint32_t* code, int words, int stride, int count, int x, int y, int w, int h,
                                    int window_w, int window_h);
void sov_remaster_text_window_prompt(std::uint32_t* code, int frame);
// Returns `width` unchanged where HD text does not apply, else at least 1. Rounding is carried
// along a word: two letters of 20 HD pixels from pen 10 advance 4 and then 5, provided the first
// was recorded before the second is measured.
int sov_remaster_text_window_advance(int window, int line, int x, int code, int width);
// Recording at a pen drops the glyphs at or right of it. A line that overflows its 128 glyphs is
// marked so that it keeps the PlayStation glyphs.
void sov_remaster_text_window_glyph(int window, int line, int x, int code, int colour);
void sov_remaster_text_window_clear(int window);
// Moves the recorded lines up by one and empties the last.
void sov_remaster_text_window_scroll(int window);
/// Replaces a finished line's run of `count` primitives (`words` long, `stride` bytes apart) by its
/// HD line picture on `area` {x, y, w, h}; `span` is the line's width in the text engine's units.
void sov_remaster_text_window_line(std::uint32_t* code, int words, int stride, int count, int window, int line,
                                   int clut, const int* area, int span, int clip_top);
int sov_remaster_screen_text_hd(void);
int sov_remaster_screen_text(std::uint32_t* code, const char* text, int colour, int x, int baseline, int align,
                             int* left, int* width);
int sov_remaster_fade(std::uint32_t* code, int brightness, int x, int y, int w, int h);
void sov_remaster_title_backdrop(std::uint32_t* code, int stride, int count);
void sov_remaster_title_menu(std::uint32_t* code, int part, int index, int selected);
void sov_remaster_wsel_loaded(void);
void sov_remaster_wsel_picture(std::uint32_t* code, int stride, int count, int picture, int shadow, int x, int y);
void sov_remaster_wsel_zoom(std::uint32_t* code);
int sov_remaster_hero_select_slide(int entry, int slide);
void sov_remaster_hero_select_strip(std::uint32_t* code, int entry, int x, int y);
void sov_remaster_gname_background(std::uint32_t* code, int stride, int count);
void sov_remaster_gname_glyph(std::uint32_t* code, int sprites, int stride, int glyph);
int sov_remaster_gname_tab_shift(void);
void sov_remaster_gname_cursor(int position, int* x, int* y);
void sov_remaster_encyclopedia_picture(std::uint32_t* code, int stride, int count, const char* resource_name);
int sov_remaster_zukan_begin(void);
void sov_remaster_zukan_end(void);
int sov_remaster_zukan_on(void);
void sov_remaster_zukan_picture(std::uint32_t* code, int picture, int x, int y, int w, int h, int tint);
int sov_remaster_zukan_word(std::uint32_t* code, int word, int x, int baseline, int align, int tint, int* width);
// Returns 1 when the shop goes HD; the answer holds until the end call or a reset.
int sov_remaster_shop_begin(void);
void sov_remaster_shop_end(void);
/// 1 while the open shop is drawn in HD.
int sov_remaster_shop_hd(void);
int sov_remaster_cards_begin(void);
void sov_remaster_cards_end(void);
// Passes the state stored by the begin call to the widescreen frame, so it belongs after that
// call.
void sov_remaster_cards_frame(void);
int sov_remaster_cards_on(void);
void sov_remaster_cards_background(std::uint32_t* code, int stride, int count);
// Takes a SovCardsPicture number; an unknown number or a size of 0 or less leaves the primitive as
// it is.
void sov_remaster_cards_picture(std::uint32_t* code, int picture, int x, int y, int w, int h);
int sov_remaster_cards_text(std::uint32_t* code, const char* text, int x, int baseline, int align, int style);
int sov_remaster_menu_begin(void);
void sov_remaster_menu_end(void);
void sov_remaster_menu_frame(void);
int sov_remaster_menu_hd(void);
int sov_remaster_menu_columns(void);
int sov_remaster_menu_tab_xy(int column, int row, int* x, int* y);
void sov_remaster_menu_background(std::uint32_t* code, int stride, int count);
void sov_remaster_menu_icon(std::uint32_t* code, int sprites, int stride, int icon, int mirror);
void sov_remaster_menu_key(std::uint32_t* code, int stride, int x, int y, int w, int h, const char* name);
const char* sov_remaster_menu_prompt(int which);
int sov_remaster_menu_text(std::uint32_t* code, const char* text, int colour, int x, int baseline, int align,
                           int* left, int* width);
void sov_remaster_wmap_status(std::uint32_t* code, int part);
void sov_remaster_wmap_label(std::uint32_t* code, int selection, int tpage);
void sov_remaster_wmap_panel(std::uint32_t* code, int stage);
void sov_remaster_wmap_spirit(std::uint32_t* code, int spirit, int kind);
