// The draw-call hooks: each passes its arguments to the remastered edition's drawing unchanged.
#include "gpu/draw_hooks.h"

#include "cd/cd_disc.h"
#include "core/boundary.h"
#include "remaster/remaster_draw.h"

namespace {

// Graphics boundary events of the field's own drawing.
constexpr std::int32_t kFieldSprite = 10;
constexpr std::int32_t kFieldTiles = 11;

}  // namespace

// Does its own linking and calls nothing in the remastered edition. The frame number and y are
// accepted but not used. `quad` must begin with its ordering-table link, because it is treated as
// an OT_TYPE.
void sov_draw_field_sprite(OT_TYPE* list, void* quad, int resource, int, int x, int, int z) {
    // Packs z into the high 16 bits and x into the low 16. The mask keeps the sign bits of a
    // negative x from spilling over z: x = -5 with z = 2 gives 0x0002FFFB. Only the low 16 bits of
    // each value survive.
    sov_native_boundary_event(
        SOV_BOUNDARY_GRAPHICS, kFieldSprite, resource,
        static_cast<std::int32_t>((static_cast<std::uint32_t>(z) << 16) | (static_cast<std::uint32_t>(x) & 0xFFFFu)));
    auto* packet = static_cast<OT_TYPE*>(quad);
    // The packet must take over the old link before the entry is pointed at it. The other way
    // round it would link to itself and the rest of the chain would be lost. A packet added later
    // therefore comes earlier in the chain.
    packet->tag = list->tag;
    list->tag = reinterpret_cast<u_long>(packet);
}

// Splices a whole chain in at once: only the last packet's link and the entry change, so the
// caller must already have linked `first` through to `last`. For a single packet both are the same
// pointer. The part number is not used.
void sov_draw_field_tiles(OT_TYPE* list, void* first, void* last, int, int shade) {
    sov_native_boundary_event(SOV_BOUNDARY_GRAPHICS, kFieldTiles, shade, 0);
    static_cast<OT_TYPE*>(last)->tag = list->tag;
    list->tag = reinterpret_cast<u_long>(first);
}

// The hooks from here on raise no boundary event and touch no ordering table themselves; linking a
// packet stays with the caller.
void sov_draw_field_map_ready(const void* lookup) {
    sov_remaster_map_ready(lookup);
}
void sov_draw_field_tile_record(const void* desc, const void* record) {
    sov_remaster_tile_record(desc, record);
}
int sov_draw_field_layer_shift(int scale, int camera_x, int room_width, int room_depth) {
    return sov_remaster_layer_shift(scale, camera_x, room_width, room_depth);
}
// `left` and `right` are handed on without being read or written here, so this hook puts no
// fallback edges in them when the result is 0.
int sov_draw_field_room_extent(int room_width, int room_depth, int* left, int* right) {
    return sov_remaster_room_extent(room_width, room_depth, left, right);
}
void sov_draw_field_tile_copied(const void* to, const void* from) {
    sov_remaster_tile_copied(to, from);
}
void sov_draw_field_tile(std::uint32_t* code, const void* record) {
    sov_remaster_tile(code, record);
}
int sov_draw_field_menu_frame(std::uint32_t* code, int stride, int count, int x, int y, int w, int h) {
    return sov_remaster_field_menu_frame(code, stride, count, x, y, w, h);
}
void sov_draw_field_menu_arrow(std::uint32_t* code, int stride, int count, int x, int y, int up) {
    sov_remaster_field_menu_arrow(code, stride, count, x, y, up);
}
// The position, the sizes and the counts are all plain ints, so the compiler won't notice a
// swapped pair; keep the order in step with the call below.
void sov_draw_text_window_frame(std::uint32_t* code, int words, int stride, int count, int x, int y,
                                int w, int h, int window_w, int window_h) {
    sov_remaster_text_window_frame(code, words, stride, count, x, y, w, h, window_w, window_h);
}
void sov_draw_text_window_prompt(std::uint32_t* code, int frame) {
    sov_remaster_text_window_prompt(code, frame);
}
int sov_draw_text_window_advance(int window, int line, int x, int code, int width) {
    return sov_remaster_text_window_advance(window, line, x, code, width);
}
void sov_draw_text_window_glyph(int window, int line, int x, int code, int colour) {
    sov_remaster_text_window_glyph(window, line, x, code, colour);
}
void sov_draw_text_window_clear(int window) {
    sov_remaster_text_window_clear(window);
}
void sov_draw_text_window_scroll(int window) {
    sov_remaster_text_window_scroll(window);
}
// `area` is a bare pointer without a length, so how many ints it must hold is settled between the
// caller and the remastered edition.
void sov_draw_text_window_line(std::uint32_t* code, int words, int stride, int count, int window, int line, int clut,
                               const int* area, int span, int clip_top) {
    sov_remaster_text_window_line(code, words, stride, count, window, line, clut, area, span, clip_top);
}
// This query and the text hook after it go to the screen_text functions, while the window hooks
// above go to the text_window ones.
int sov_draw_text_hd(void) {
    return sov_remaster_screen_text_hd();
}
int sov_draw_text(std::uint32_t* code, const char* text, int colour, int x, int baseline, int align, int* left,
                  int* width) {
    return sov_remaster_screen_text(code, text, colour, x, baseline, align, left, width);
}
void sov_draw_title_backdrop(std::uint32_t* code, int stride, int count) {
    sov_remaster_title_backdrop(code, stride, count);
}
void sov_draw_title_menu(std::uint32_t* code, int part, int index, int selected) {
    sov_remaster_title_menu(code, part, index, selected);
}
void sov_draw_wsel_loaded(void) {
    sov_remaster_wsel_loaded();
}
void sov_draw_wsel_picture(std::uint32_t* code, int stride, int count, int picture, int shadow, int x, int y) {
    sov_remaster_wsel_picture(code, stride, count, picture, shadow, x, y);
}
void sov_draw_wsel_zoom(std::uint32_t* code) {
    sov_remaster_wsel_zoom(code);
}
int sov_draw_hero_select_slide(int entry, int slide) {
    return sov_remaster_hero_select_slide(entry, slide);
}
void sov_draw_hero_select_strip(std::uint32_t* code, int entry, int x, int y) {
    sov_remaster_hero_select_strip(code, entry, x, y);
}
void sov_draw_gname_background(std::uint32_t* code, int stride, int count) {
    sov_remaster_gname_background(code, stride, count);
}
void sov_draw_gname_glyph(std::uint32_t* code, int sprites, int stride, int glyph) {
    sov_remaster_gname_glyph(code, sprites, stride, glyph);
}
// The names differ here: the column is whatever the remastered edition's layout query returns.
int sov_draw_gname_column(void) {
    return sov_remaster_gname_layout();
}
int sov_draw_gname_tab_shift(void) {
    return sov_remaster_gname_tab_shift();
}
void sov_draw_gname_cursor(int position, int* x, int* y) {
    sov_remaster_gname_cursor(position, x, y);
}
// The exception to plain forwarding: the resource number is first turned into a name by the disc
// module, because the remastered function takes a name. The lookup's result is passed straight on.
void sov_draw_encyclopedia_picture(std::uint32_t* code, int stride, int count, int resource) {
    sov_remaster_encyclopedia_picture(code, stride, count, sov_native_cd_resource_name(resource));
}
// No on or off state is kept on this side. Begin, end and the on query each go straight through,
// so pairing begin with end is up to the caller.
int sov_draw_zukan_begin(void) {
    return sov_remaster_zukan_begin();
}
void sov_draw_zukan_end(void) {
    sov_remaster_zukan_end();
}
int sov_draw_zukan_on(void) {
    return sov_remaster_zukan_on();
}
void sov_draw_zukan_picture(std::uint32_t* code, int picture, int x, int y, int w, int h, int tint) {
    sov_remaster_zukan_picture(code, picture, x, y, w, h, tint);
}
int sov_draw_zukan_word(std::uint32_t* code, int word, int x, int baseline, int align, int tint, int* width) {
    return sov_remaster_zukan_word(code, word, x, baseline, align, tint, width);
}
int sov_draw_shop_begin(void) {
    return sov_remaster_shop_begin();
}
void sov_draw_shop_end(void) {
    sov_remaster_shop_end();
}
int sov_draw_cards_begin(void) {
    return sov_remaster_cards_begin();
}
void sov_draw_cards_end(void) {
    sov_remaster_cards_end();
}
void sov_draw_cards_frame(void) {
    sov_remaster_cards_frame();
}
int sov_draw_cards_on(void) {
    return sov_remaster_cards_on();
}
void sov_draw_cards_background(std::uint32_t* code, int stride, int count) {
    sov_remaster_cards_background(code, stride, count);
}
void sov_draw_cards_picture(std::uint32_t* code, int picture, int x, int y, int w, int h) {
    sov_remaster_cards_picture(code, picture, x, y, w, h);
}
int sov_draw_cards_text(std::uint32_t* code, const char* text, int x, int baseline, int align, int style) {
    return sov_remaster_cards_text(code, text, x, baseline, align, style);
}
int sov_draw_menu_begin(void) {
    return sov_remaster_menu_begin();
}
void sov_draw_menu_end(void) {
    sov_remaster_menu_end();
}
void sov_draw_menu_frame(void) {
    sov_remaster_menu_frame();
}
int sov_draw_menu_hd(void) {
    return sov_remaster_menu_hd();
}
int sov_draw_menu_columns(void) {
    return sov_remaster_menu_columns();
}
int sov_draw_menu_tab_xy(int column, int row, int* x, int* y) {
    return sov_remaster_menu_tab_xy(column, row, x, y);
}
void sov_draw_menu_background(std::uint32_t* code, int stride, int count) {
    sov_remaster_menu_background(code, stride, count);
}
void sov_draw_menu_icon(std::uint32_t* code, int sprites, int stride, int icon, int mirror) {
    sov_remaster_menu_icon(code, sprites, stride, icon, mirror);
}
void sov_draw_menu_key(std::uint32_t* code, int stride, int x, int y, int w, int h, const char* name) {
    sov_remaster_menu_key(code, stride, x, y, w, h, name);
}
// Returns the pointer as received, without a copy, so the text lives only as long as the
// remastered edition keeps it.
const char* sov_draw_menu_prompt(int which) {
    return sov_remaster_menu_prompt(which);
}
// Takes the same arguments as sov_draw_text but calls the menu's own function, so the choice of
// hook decides which text routine runs.
int sov_draw_menu_text(std::uint32_t* code, const char* text, int colour, int x, int baseline, int align, int* left,
                       int* width) {
    return sov_remaster_menu_text(code, text, colour, x, baseline, align, left, width);
}
void sov_draw_wmap_status(std::uint32_t* code, int part) {
    sov_remaster_wmap_status(code, part);
}
void sov_draw_wmap_label(std::uint32_t* code, int selection, int tpage) {
    sov_remaster_wmap_label(code, selection, tpage);
}
void sov_draw_wmap_panel(std::uint32_t* code, int stage) {
    sov_remaster_wmap_panel(code, stage);
}
void sov_draw_wmap_spirit(std::uint32_t* code, int spirit, int kind) {
    sov_remaster_wmap_spirit(code, spirit, kind);
}
// Only forwards the answer; the packet is not linked here, whether or not the fade was taken over.
int sov_draw_fade(std::uint32_t* code, int brightness, int x, int y, int w, int h) {
    return sov_remaster_fade(code, brightness, x, y, w, h);
}
