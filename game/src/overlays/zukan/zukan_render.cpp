// What the encyclopedia draws each frame: the list view, the page view and the interface (control
// hints, page frame and the screen fade), each in its console form or, while the remastered
// edition's encyclopedia art is on, its HD form.
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "common/card_menu.h"
#include "common/card_screen.h"
#include "gpu/draw_hooks.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/text/field_menu_windows.h"
#include "overlays/menu/menu.h"
#include "overlays/screens/screen_frame.h"
#include "overlays/zukan/zukan_globals.h"
#include "remaster/remaster_text.h"

namespace {

// Builds each frame's primitives in the render context's packet area and links them into fixed
// ordering-table entries, one for each layer. AddPrim puts a primitive ahead of those already in
// the same entry, so draw modes and clips are added after the sprites they apply to.
// zukan_render_content draws the list or the page by view mode, and zukan_render_ui adds hints,
// frame and fade. Each function moves the shared packet cursor forward, so the order of calls also
// decides where packets lie. The HD forms hand their drawing to renderer hooks tied to marker
// sprites.
enum OtEntry : int { k_ot_hints = 10, k_ot_fade = 11, k_ot_list = 12, k_ot_page = 13, k_ot_frame = 15 };
// Tints are 0xRRGGBB; 0x80 in each channel leaves a texture's colours unchanged.
constexpr std::uint32_t k_normal = 0x808080;
constexpr std::uint32_t k_dim = 0x303030;
constexpr std::uint32_t k_lit = 0xE0E0FF;
constexpr std::int32_t k_name_colour = 10;
constexpr std::int32_t k_text_colour = 0;
constexpr std::int32_t k_unlearned_text = 14;
constexpr std::int32_t k_row_height = 16;
constexpr std::int32_t k_ui_palette_row = 498;
// Must match the palette row that zukan_commit_loaded_entry gives to zukan_upload_tim.
constexpr std::int32_t k_picture_palette_row = 494;
constexpr std::uint32_t k_page_art_mode = 0xE1000005;
constexpr std::uint32_t k_frame_art_mode = 0xE100001D;
// Texture page 14 * 64 = 896 across and 256 down, where zukan_commit_loaded_entry uploads the
// picture. The picture's colour depth is added in bits 7 and 8.
constexpr std::uint32_t k_picture_mode = 0xE100001E;
constexpr int k_sprite_stride = 32;
static_assert(sizeof(SPRT) == k_sprite_stride, "the HD hooks step through sprites 32 bytes apart");
// Room kept for the page counter drawn after the picture: a glyph and six digits with two draw
// modes, or a counter text of at most nine glyphs and its draw mode.
constexpr std::size_t k_counter_room = 16 * sizeof(SPRT);
enum HdPicture : int { k_hd_book, k_hd_previous, k_hd_next, k_hd_scroll_up, k_hd_scroll_down, k_hd_bar };
constexpr std::int32_t k_hd_arrow_size = 16;

OT_TYPE* at(RenderContext* render, int entry) { return &render->ot[entry]; }

// Returned by reference, so taking a packet through it moves the context's own cursor.
std::uint8_t*& cursor(RenderContext* render) { return render->prim_cursor; }

// Copied bytewise, since the offset may be odd.
std::uint32_t u16_at(const std::uint8_t* p) {
    std::uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Name `n` of the archive table at byte `table` (entry or category names); an empty text when the
// image's own archive does not hold it.
const std::uint8_t* archive_name(std::int32_t table, std::int32_t n) {
    // Static, so the returned pointer stays valid after the call.
    static constexpr std::uint8_t k_empty[1] = {0};
    const auto* archive = static_cast<const std::uint8_t*>(sov_native_text_zukan(g_zukan_resource_archive));
    if (archive == nullptr || table < 0 || n < 0) return k_empty;
    // The archive size describes the image's own archive only, so the bounds checks are skipped
    // when the text hook supplies another one.
    const bool own = archive == g_zukan_resource_archive;
    const std::size_t size = zukan_archive_size();
    const std::size_t at = static_cast<std::size_t>(table) + 2 * static_cast<std::size_t>(n);
    if (own && at + 2 > size) return k_empty;
    // Offsets count from the start of the table: with the table at 32, name 3 reads its offset at
    // byte 38, and an offset of 50 puts the text at byte 82.
    const std::size_t text = static_cast<std::size_t>(table) + u16_at(archive + at);
    if (own && text >= size) return k_empty;
    return archive + text;
}

// An archive shorter than the header gives a header of zeros.
ZukanArchiveHeader archive_head(void) {
    ZukanArchiveHeader head{};
    if (zukan_archive_size() >= sizeof head) std::memcpy(&head, g_zukan_resource_archive, sizeof head);
    return head;
}

const std::uint8_t* field_text(std::int32_t n) {
    const CardProgram ui = card_image_global("field", "g_field_ui_text_table");
    return card_menu_text(CardTextTable{ui.bytes, ui.size}, sov_native_text_field_ui, n);
}

// Takes and fills a sprite but does not link it; the caller does that once the renderer hook has
// been called. hd_hints relies on this to drop its markers when a word is refused.
SPRT* marker(std::uint8_t*& cursor, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    SPRT* s = screen_take<SPRT>(cursor);
    SetSprt(s);
    s->r0 = s->g0 = s->b0 = 0x80;
    s->x0 = static_cast<short>(x);
    s->y0 = static_cast<short>(y);
    s->w = static_cast<short>(w);
    s->h = static_cast<short>(h);
    return s;
}

// The hook gets the marker's code word together with the same position and size the marker
// carries.
void hd_picture(RenderContext* render, int entry, int picture, std::int32_t x, std::int32_t y, std::int32_t w,
                std::int32_t h, std::uint32_t tint) {
    SPRT* s = marker(cursor(render), x, y, w, h);
    sov_draw_zukan_picture(screen_code(s), picture, x, y, w, h, static_cast<int>(tint));
    AddPrim(at(render, entry), s);
}

// k_lit, 0xE0E0FF, becomes red 224, green 224 and blue 255.
void set_tint(SPRT* s, std::uint32_t tint) {
    s->r0 = static_cast<u_char>(tint >> 16);
    s->g0 = static_cast<u_char>(tint >> 8);
    s->b0 = static_cast<u_char>(tint);
}

// Call it after linking the sprites that need the mode: being added last, it is processed before
// them.
void draw_mode(std::uint8_t*& cursor, OT_TYPE* ot, std::uint32_t word) { AddPrim(ot, screen_draw_mode(cursor, word)); }

void arrow(RenderContext* render, bool up) {
    if (sov_draw_zukan_on() != 0) {
        hd_picture(render, k_ot_list, up ? k_hd_scroll_up : k_hd_scroll_down, 153, up ? 47 : 180, 13, 6, k_normal);
        return;
    }
    POLY_F3* p = screen_take<POLY_F3>(cursor(render));
    SetPolyF3(p);
    SetSemiTrans(p, 1);
    p->r0 = 128;
    p->g0 = 128;
    p->b0 = 240;
    // The upward triangle has its tip at y 46 over a base at 53; the downward one has its tip at
    // 187 under a base at 180.
    const short tip = up ? 46 : 187, base = up ? 53 : 180;
    p->x0 = 153;
    p->y0 = base;
    p->x1 = 160;
    p->y1 = tip;
    p->x2 = 167;
    p->y2 = base;
    AddPrim(at(render, k_ot_list), p);
}

void clip(std::uint8_t*& cursor, OT_TYPE* ot, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    DRAWENV env;
    SetDefDrawEnv(&env, x, y, w, h);
    // Without this, setting the clip could also clear the area.
    env.isbg = 0;
    DR_ENV* packet = screen_take<DR_ENV>(cursor);
    SetDrawEnv(packet, &env);
    AddPrim(ot, packet);
}

// Rows are placed relative to the clip's corner, while the title and arrows use screen positions.
// They share one ordering-table entry, so the order of the AddPrim calls below decides which clip
// applies to what.
void render_list(RenderContext* render) {
    const bool hd = sov_draw_zukan_on() != 0;
    OT_TYPE* ot = at(render, k_ot_list);
    const ZukanArchiveHeader head = archive_head();
    cursor(render) = hd_text_draw(cursor(render), ot, archive_name(head.category_names_offset, g_zukan_category),
                                  k_name_colour, 160, 34, 2);
    if (g_zukan_scroll_y != 0) arrow(render, true);
    // The window shows 128 lines. Ten entries take 160, so the down arrow stays until the scroll
    // reaches 32.
    if (g_zukan_scroll_y + 128 < k_row_height * g_zukan_entry_count) arrow(render, false);

    // The rows draw inside a clip; linked last-first, so the screen's clip goes in before them.
    const int half = render->clear_rect.y == 8 ? 0 : 1;
    // Linked before the rows and so processed after them, which gives the title and arrows the
    // whole screen again.
    cursor(render) = field_menu::screen_env(cursor(render), ot, half);
    // The bar is held inside the window while the scroll catches up: with row 10 selected and the
    // scroll still at 0, 160 becomes 112, the same place it has once the scroll reaches 48.
    std::int32_t bar = k_row_height * g_zukan_selected_entry - g_zukan_scroll_y;
    bar = bar < 0 ? 0 : bar > 112 ? 112 : bar;
    if (hd) {
        hd_picture(render, k_ot_list, k_hd_bar, 0, bar + 1, 288, 13, k_normal);
    } else {
        TILE* t = screen_take<TILE>(cursor(render));
        SetTile(t);
        SetSemiTrans(t, 1);
        t->r0 = 240;
        t->g0 = 128;
        t->b0 = 240;
        t->x0 = 0;
        t->y0 = static_cast<short>(bar);
        t->w = 184;
        t->h = 15;
        AddPrim(ot, t);
    }
    // The count is also limited to the array's size, since each pass reads one list entry.
    for (std::int32_t i = 0; i < g_zukan_entry_count && i < zukan_list_capacity; ++i) {
        const std::int32_t y = k_row_height * i - g_zukan_scroll_y;
        // A row is skipped only when it lies wholly outside the window; partly visible rows are
        // drawn and cut by the clip. The test also keeps y small enough for the 16-bit positions.
        if (y < -15 || y > 127) continue;
        MenuViewPos number{static_cast<std::int16_t>(hd ? 8 : 0), static_cast<std::int16_t>(y)};
        if (hd) {
            cursor(render) = hd_text_number(ot, cursor(render), i + 1, k_text_colour, &number, 0);
        } else {
            const FieldVec2s place{number.x, number.y};
            cursor(render) = field_draw_number_wide(ot, cursor(render), i + 1, k_text_colour, &place, 0);
        }
        const ZukanListEntry& entry = g_zukan_list_entries[i];
        // An unknown entry keeps its number but shows the general unlearned text in place of its
        // name.
        const std::uint8_t* name = (entry.value & zukan_known) != 0 ? archive_name(head.entry_names_offset, entry.name_index)
                                                                    : field_text(k_unlearned_text);
        cursor(render) = hd_text_draw(cursor(render), ot, name, k_text_colour, hd ? 144 : 102, y, 2);
    }
    // Added last, so it takes effect before the bar and the rows. The second frame buffer's window
    // lies 232 lines lower, at 294 instead of 62.
    clip(cursor(render), ot, hd ? 16 : 72, half == 0 ? 62 : 294, hd ? 288 : 184, 128);
}

// The counter comes last and the sprite count is limited only by the packet area, so the picture
// must leave room for it.
void render_page(RenderContext* render) {
    OT_TYPE* ot = at(render, k_ot_page);
    cursor(render) = zukan_render_detail_text(cursor(render), ot);
    const auto* area_end = reinterpret_cast<const std::uint8_t*>(render->packets) + sizeof render->packets;
    // Ending early by k_counter_room means a picture with very many sprites cannot use up the
    // counter's packets.
    cursor(render) = zukan_render_detail_sprites(cursor(render), ot, area_end - k_counter_room);
    if (sov_draw_zukan_on() != 0) {
        // Two full 32-bit numbers with a slash need at most 24 bytes, including the terminator.
        char counter[32];
        std::snprintf(counter, sizeof counter, "%d/%d", static_cast<int>(g_zukan_displayed_entry + 1),
                      static_cast<int>(g_zukan_entry_count));
        cursor(render) = hd_text_draw(cursor(render), ot, reinterpret_cast<const std::uint8_t*>(counter), k_text_colour,
                                      315, 192, 2);
        return;
    }
    SPRT* glyph = reinterpret_cast<SPRT*>(cursor(render));
    const FieldVec2s slash{262, 189};
    cursor(render) = reinterpret_cast<std::uint8_t*>(field_draw_sprite_glyph(glyph, ot, 11, &slash, 1));
    FieldVec2s shown{238, 189};
    // The displayed index starts at 0, so the first entry is shown as 1.
    cursor(render) = static_cast<std::uint8_t*>(
        field_draw_sprite_number(ot, cursor(render), g_zukan_displayed_entry + 1, 3, &shown, 3));
    FieldVec2s total{270, 189};
    cursor(render) =
        static_cast<std::uint8_t*>(field_draw_sprite_number(ot, cursor(render), g_zukan_entry_count, 3, &total, 3));
}

// In the list, the four hints for moving between pages are dimmed. On a page, a hint is lit while
// its fade-out runs and returns to normal when the fade-in state begins.
std::uint32_t hint_tint(std::int32_t record) {
    if (g_zukan_view_mode != 0) return record <= 3 ? k_dim : k_normal;
    const std::int32_t t = g_zukan_transition_state;
    if ((record == 5 && t == ZUKAN_TRANSITION_TO_LIST) || (record == 0 && t == ZUKAN_TRANSITION_PREVIOUS) ||
        (record == 3 && t == ZUKAN_TRANSITION_NEXT))
        return k_lit;
    return k_normal;
}

void console_hints(RenderContext* render) {
    for (std::int32_t r = 0; r <= 5; ++r) {
        const ZukanUiSprite s = zukan_ui_sprite(g_zukan_ui_sprites[r]);
        // Saved before the call, because zukan_emit_ui_sprite takes its sprite first and always
        // writes the normal tint. The ordering table links to the packet itself, so changing the
        // tint afterwards still takes effect.
        SPRT* sprite = reinterpret_cast<SPRT*>(cursor(render));
        cursor(render) = zukan_emit_ui_sprite(cursor(render), at(render, k_ot_hints), r, s.x + 8, s.y);
        set_tint(sprite, hint_tint(r));
    }
}

void console_frame(RenderContext* render) {
    // The records after the six hints make up the page frame.
    for (std::int32_t r = 6; r < zukan_ui_sprite_count; ++r) {
        const ZukanUiSprite s = zukan_ui_sprite(g_zukan_ui_sprites[r]);
        cursor(render) = zukan_emit_ui_sprite(cursor(render), at(render, k_ot_frame), r, s.x, s.y);
    }
}

// The HD hints: pictures and words; false when the renderer refuses a word.
bool hd_hints(RenderContext* render) {
    OT_TYPE* ot = at(render, k_ot_hints);
    SPRT* words[3];
    int width = 0;
    static constexpr int k_x[3] = {14, 70, 346};
    static constexpr int k_align[3] = {0, 0, 1};
    // Nothing is linked until all three words are accepted. A refusal can therefore move the
    // cursor back here, and console_hints reuses the space with no link left to the dropped
    // markers.
    std::uint8_t* start = cursor(render);
    int after_word1 = 70;
    for (int w = 0; w < 3; ++w) {
        words[w] = marker(cursor(render), k_x[w], 212, 0, 0);
        if (sov_draw_zukan_word(screen_code(words[w]), w, k_x[w], 222, k_align[w], static_cast<int>(hint_tint(w == 2 ? 5 : w)),
                                &width) == 0) {
            cursor(render) = start;
            return false;
        }
        // The next-page arrow follows the second word: a width of 40 puts it at x 110.
        if (w == 1) after_word1 = 70 + width;
    }
    // The arrows come after this point because their position needs the measured width, and
    // because hd_picture links at once.
    for (SPRT* w : words) AddPrim(ot, w);
    hd_picture(render, k_ot_hints, k_hd_previous, -8, 213, k_hd_arrow_size, k_hd_arrow_size, hint_tint(0));
    hd_picture(render, k_ot_hints, k_hd_next, after_word1, 213, k_hd_arrow_size, k_hd_arrow_size, hint_tint(3));
    return true;
}

}  // namespace

// Unpacks two packed words. The second holds 8 bits of v, 6 of palette column and two sizes of 9
// bits each, 32 in all; an image_u of 0x3001 gives 1 for the first field and 0x30 for the second.
ZukanUiSprite zukan_ui_sprite(const ZukanUiSpriteRecord& r) {
    return {static_cast<std::int32_t>(r.image_u & 0xFF),
            static_cast<std::int32_t>((r.image_u >> 8) & 0xFF),
            static_cast<std::int32_t>(r.v_clut_size & 0xFF),
            static_cast<std::int32_t>((r.v_clut_size >> 8) & 0x3F),
            static_cast<std::int32_t>((r.v_clut_size >> 14) & 0x1FF),
            static_cast<std::int32_t>((r.v_clut_size >> 23) & 0x1FF),
            r.x,
            r.y};
}

// The view mode changes only when a fade-out ends, so the old view is drawn until then.
void zukan_render_content(RenderContext* render) {
    if (g_zukan_view_mode != 0) render_list(render);
    else render_page(render);
}

void zukan_render_ui(RenderContext* render) {
    if (sov_draw_zukan_on() != 0) {
        hd_picture(render, k_ot_frame, k_hd_book, 0, 0, 320, 240, k_normal);
        // Either all the HD hints are drawn or the console ones replace them; the two are never
        // mixed.
        if (!hd_hints(render)) console_hints(render);
    } else {
        console_hints(render);
        console_frame(render);
    }
    // The fade has its own ordering-table entry and is drawn in both editions and both views.
    cursor(render) = zukan_render_screen_fade(cursor(render), at(render, k_ot_fade));
}

// Lines that zukan_page_line rejects are null and skipped, so a damaged or empty page draws less
// text or none.
std::uint8_t* zukan_render_detail_text(std::uint8_t* packet, OT_TYPE* ot) {
    const ZukanPageView page = zukan_page();
    const char* ps1[zukan_page_lines] = {};
    const char* revised[zukan_page_lines] = {};
    for (std::int32_t line = 0; line < zukan_page_lines; ++line)
        ps1[line] = reinterpret_cast<const char*>(zukan_page_line(page, line));
    // The hook receives the page's lines and may supply a replacement set; a line left null in
    // that set is skipped as well.
    const bool use_revised = sov_native_text_encyclopedia(g_zukan_shown_resource, ps1, revised) != 0;
    for (std::int32_t line = 0; line < zukan_page_lines; ++line) {
        const auto* text = reinterpret_cast<const std::uint8_t*>(use_revised ? revised[line] : ps1[line]);
        if (text == nullptr) continue;
        std::int32_t spaces = 0;
        while (text[spaces] == ' ') ++spaces;
        packet = hd_text_draw(packet, ot, text + spaces, k_text_colour, 48 + 12 * spaces, 26 + 13 * line, 0);
    }
    return packet;
}

// Returns the moved cursor, or the one it was given when there is nothing to draw, in which case
// no draw mode is added either.
std::uint8_t* zukan_render_detail_sprites(std::uint8_t* sprite, OT_TYPE* ot, const std::uint8_t* end) {
    const ZukanSpriteRecord* records = nullptr;
    std::int32_t count = 0;
    if (!zukan_page_sprites(zukan_page(), &records, &count) || count == 0) return sprite;
    // A page may hold more sprites than the packet area: the picture keeps those that fit behind
    // its draw mode.
    constexpr auto k_mode_bytes = static_cast<std::ptrdiff_t>((sizeof(DR_TPAGE) + 7) & ~std::size_t{7});
    // Room for the draw mode is set aside before counting sprites, since it is taken after them.
    // With 100 bytes left over, three sprites of 32 bytes fit.
    const std::ptrdiff_t room = end - sprite - k_mode_bytes;
    const std::ptrdiff_t fits = room > 0 ? room / static_cast<std::ptrdiff_t>(sizeof(SPRT)) : 0;
    if (fits < count) {
        // The function runs every frame, so the message is printed only once per run, whichever
        // picture caused it.
        static bool noted = false;
        if (!noted)
            std::fprintf(stderr, "[sov-native] Encyclopedia picture %d has %d sprites; the %d that fit are drawn.\n",
                         static_cast<int>(g_zukan_shown_resource), static_cast<int>(count), static_cast<int>(fits));
        noted = true;
        count = static_cast<std::int32_t>(fits);
    }
    if (count == 0) return sprite;
    // Kept for the HD hook, which starts at this sprite and steps through the rest at a fixed
    // distance. No other packet may be taken inside the loop.
    SPRT* first = nullptr;
    for (std::int32_t i = 0; i < count; ++i) {
        ZukanSpriteRecord r;
        std::memcpy(&r, &records[i], sizeof r);
        SPRT* s = screen_take<SPRT>(sprite);
        if (first == nullptr) first = s;
        SetSprt(s);
        set_tint(s, k_normal);
        s->x0 = r.x;
        s->y0 = r.y;
        s->u0 = r.u;
        s->v0 = r.v;
        s->w = r.width;
        s->h = r.height;
        // A picture with mode 0 picks one of many 16-colour palettes, 16 pixels apart, so column 3
        // starts at x 48. Other modes use a single palette starting at x 0.
        s->clut = g_zukan_image_mode != 0 ? screen_clut(0, k_picture_palette_row)
                                          : screen_clut(16 * (r.palette_column & 63), k_picture_palette_row);
        // Records added later are processed earlier, so where sprites overlap, the first record
        // ends up on top.
        AddPrim(ot, s);
    }
    sov_draw_encyclopedia_picture(screen_code(first), k_sprite_stride, count, g_zukan_shown_resource);
    // Added after the sprites so that it applies to all of them; the image mode's low two bits
    // select the colour depth.
    draw_mode(sprite, ot, k_picture_mode | static_cast<std::uint32_t>(g_zukan_image_mode & 3) << 7);
    return sprite;
}

// Takes the position from the caller and not from the record, which lets console_hints shift its
// sprites by 8. An index outside the table takes no packet and returns the cursor unchanged.
std::uint8_t* zukan_emit_ui_sprite(std::uint8_t* sprite, OT_TYPE* ot, std::int32_t sprite_index, std::int32_t x,
                                   std::int32_t y) {
    if (sprite_index < 0 || sprite_index >= zukan_ui_sprite_count) return sprite;
    const ZukanUiSprite r = zukan_ui_sprite(g_zukan_ui_sprites[sprite_index]);
    SPRT* s = screen_take<SPRT>(sprite);
    SetSprt(s);
    set_tint(s, k_normal);
    s->x0 = static_cast<short>(x);
    s->y0 = static_cast<short>(y);
    s->u0 = static_cast<u_char>(r.u);
    s->v0 = static_cast<u_char>(r.v);
    s->w = static_cast<short>(r.width);
    s->h = static_cast<short>(r.height);
    s->clut = screen_clut(16 * r.clut_column, k_ui_palette_row);
    AddPrim(ot, s);
    // The sprite's own draw mode, linked after it, so neighbouring records can use different art.
    draw_mode(sprite, ot, r.image == 0 ? k_page_art_mode : k_frame_art_mode);
    return sprite;
}

// Adds only a draw mode, for sprites already linked into the same entry.
std::uint8_t* zukan_emit_page_image_tpage(std::uint8_t* packet, OT_TYPE* ot) {
    draw_mode(packet, ot, k_page_art_mode);
    return packet;
}

std::uint8_t* zukan_emit_border_image_tpage(std::uint8_t* packet, OT_TYPE* ot) {
    draw_mode(packet, ot, k_frame_art_mode);
    return packet;
}

// Depends on the image mode of the last committed page, so it should follow
// zukan_commit_loaded_entry.
std::uint8_t* zukan_emit_entry_image_tpage(std::uint8_t* packet, OT_TYPE* ot) {
    draw_mode(packet, ot, k_picture_mode | static_cast<std::uint32_t>(g_zukan_image_mode & 3) << 7);
    return packet;
}
