// The menu's drawing kit: sprites of the menu picture, the hand cursor, icons with their shadows,
// the swap marker, the sign label and the texts and numbers that prefer the HD text path.
#include <cstdio>

#include "common/card_menu.h"
#include "common/card_screen.h"
#include "gpu/draw_hooks.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_draw.h"
#include "overlays/menu/menu_globals.h"
#include "overlays/screens/screen_field_calls.h"
#include "overlays/screens/screen_frame.h"
#include "remaster/remaster_text.h"

// Set only while the HD layout's mirrored tab is offered to the icon hook.
std::int32_t g_menu_icon_mirror;

namespace {
// The sprite the HD text path binds its text to.
constexpr short k_marker_size = 1;
}  // namespace

namespace menu_draw {

// Takes the sprite from the packet buffer, moves the cursor past it and links it. AddPrim puts a
// primitive at the head of its entry, so within one entry what is added later is drawn earlier;
// the functions below depend on this for shadows and draw modes.
SPRT* sprite(std::uint8_t*& cursor, OT_TYPE* ot, int x, int y, int w, int h, int u, int v, std::uint16_t clut,
             Tint tint) {
    SPRT* s = screen_take<SPRT>(cursor);
    SetSprt(s);
    // 0x80 leaves texture colours unchanged; the grey level 0x50 is 80/128, about 63 percent
    // brightness.
    std::uint8_t level = 0x80;
    switch (tint) {
    case Tint::normal: break;
    case Tint::grey: level = 0x50; break;
    case Tint::shadow:
        level = 0;
        SetSemiTrans(s, 1);
        break;
    case Tint::highlight: level = 0; break;
    }
    s->r0 = s->g0 = level;
    // Highlight keeps red and green at 0 and raises blue alone, giving a blue silhouette where the
    // shadow is a translucent black one.
    s->b0 = tint == Tint::highlight ? 0xA0 : level;
    s->x0 = static_cast<short>(x);
    s->y0 = static_cast<short>(y);
    s->w = static_cast<short>(w);
    s->h = static_cast<short>(h);
    s->u0 = static_cast<u_char>(u);
    s->v0 = static_cast<u_char>(v);
    s->clut = clut;
    AddPrim(ot, s);
    return s;
}

// The window applies to what is drawn after it, which within the same entry means primitives
// linked before this call.
void texture_window(std::uint8_t*& cursor, OT_TYPE* ot, int x, int y, int w, int h) {
    DR_TWIN* p = screen_take<DR_TWIN>(cursor);
    RECT window{static_cast<short>(x), static_cast<short>(y), static_cast<short>(w), static_cast<short>(h)};
    SetTexWindow(p, &window);
    AddPrim(ot, p);
}

void draw_mode(std::uint8_t*& cursor, OT_TYPE* ot, std::uint32_t word) { AddPrim(ot, screen_draw_mode(cursor, word)); }

void drawing_area(std::uint8_t*& cursor, OT_TYPE* ot, int x, int y, int w, int h) {
    DRAWENV env{};
    SetDefDrawEnv(&env, x, y, w, h);
    // With isbg at 0, changing the drawing area does not also paint it with the background colour.
    env.isbg = 0;
    DR_ENV* p = screen_take<DR_ENV>(cursor);
    SetDrawEnv(p, &env);
    AddPrim(ot, p);
}

// An id outside the table returns null without using packet space, so callers that keep the sprite
// must expect null.
SPRT* icon(std::uint8_t*& cursor, OT_TYPE* ot, int icon_id, int x, int y, Tint tint) {
    if (icon_id < 0 || icon_id >= menu_icon_count) return nullptr;
    const MenuIconSpriteInfo& info = g_menu_icon_sprite_defs[icon_id];
    // The code packs a palette position, sixteen to a row: code 37 gives x 5 * 16 = 80 and y 498 +
    // 2 = 500.
    const int code = g_menu_icon_clut_codes[icon_id];
    return sprite(cursor, ot, x, y, info.w, info.h, info.u_coord, info.v_coord,
                  GetClut(code % 16 * 16, 498 + code / 16), tint);
}

// Parity 0 gives 8; other values give 240, or 248 when the menu columns hook answers nonzero.
int half_offset(std::uint32_t frame_parity) {
    if (frame_parity == 0) return 8;
    return sov_draw_menu_columns() != 0 ? 248 : 240;
}

// Call this once both sprites are built: the hook gets the face's address, a primitive count and
// the byte distance to the shadow. With no shadow it gets one primitive and the size of a sprite.
void offer_icon(SPRT* face, SPRT* shadow, int icon_id) {
    if (face == nullptr) return;
    // The shadow, when there is one, is the next primitive built after the face.
    const int stride = shadow != nullptr ? static_cast<int>(reinterpret_cast<std::uint8_t*>(shadow) -
                                                            reinterpret_cast<std::uint8_t*>(face))
                                         : static_cast<int>(sizeof(SPRT));
    sov_draw_menu_icon(screen_code(face), shadow != nullptr ? 2 : 1, stride, icon_id, g_menu_icon_mirror);
}

}  // namespace menu_draw

using menu_draw::Tint;

// The pointer passed as a draw mode is really the free packet position; the new primitive is built
// there and the position after it is returned.
std::uint8_t* menu_emit_draw_mode_primitive(DR_TPAGE* draw_mode, OT_TYPE* ot) {
    auto* cursor = reinterpret_cast<std::uint8_t*>(draw_mode);
    menu_draw::draw_mode(cursor, ot);
    return cursor;
}

// Each phase shifts the hand one pixel left and one down: frame 20 is phase 2, so it is drawn at x
// - 2, y + 2. An inactive cursor stays in phase 0, without a shadow.
std::uint8_t* menu_emit_cursor(std::uint8_t* prim_buf, OT_TYPE* ot, std::int32_t x, std::int32_t y, std::int32_t active) {
    // One bob cycle is 30 frames: 9 at rest, then 7 frames each of phases 1, 2 and 1.
    int phase = 0;
    if (active != 0) {
        // The counter is only wrapped here, not advanced, and only while the cursor is active.
        if (g_menu_frame >= 30) g_menu_frame = 0;
        phase = g_menu_frame < 9 ? 0 : g_menu_frame < 16 ? 1 : g_menu_frame < 23 ? 2 : 1;
    }
    const int icon_id = g_menu_cursor_icon_ids[phase];
    menu_draw::icon(prim_buf, ot, icon_id, x - phase, y + phase);
    // Linked after the face, so it is drawn beneath it.
    if (active != 0) menu_draw::icon(prim_buf, ot, icon_id, x - phase + 2, y + phase + 2, Tint::shadow);
    // Linked last so that it takes effect before the sprites above are drawn.
    menu_draw::draw_mode(prim_buf, ot);
    return prim_buf;
}

std::uint8_t* menu_emit_icon_sprite(std::uint8_t* prim_buf, OT_TYPE* ot, std::int32_t icon_id, std::int32_t x,
                                    std::int32_t y, std::int32_t secondary_offset, std::int32_t animation_offset,
                                    std::int32_t active) {
    const std::int32_t a = animation_offset, s = secondary_offset;
    // The two offsets move face and shadow towards each other. At x 50 with a secondary offset of
    // 1, animation 0 puts the face at 49 and the shadow at 52; animation 1 puts both at 50.
    SPRT* face = menu_draw::icon(prim_buf, ot, icon_id, x + a - s, y + a - s);
    SPRT* shadow = nullptr;
    if (s != 0)
        shadow = menu_draw::icon(prim_buf, ot, icon_id, x + 2 * s - 2 * a, y + 2 * s - 2 * a,
                                 active != 0 ? Tint::highlight : Tint::shadow);
    // Offered even without a shadow; an id that gave no face is dropped inside.
    menu_draw::offer_icon(face, shadow, icon_id);
    return prim_buf;
}

std::uint8_t* menu_emit_swap_marker(std::uint8_t* prim_buf, OT_TYPE* ot, std::int32_t x, std::int32_t y) {
    menu_draw::sprite(prim_buf, ot, x, y, 16, 16, 128, 0, menu_draw::clut_arrows, Tint::grey);
    return prim_buf;
}

// Draws just the sign, not the number; zero takes the plus.
std::uint8_t* menu_draw_label(OT_TYPE* ot_entry, std::uint8_t* packet_cursor, MenuViewPos* position, std::int32_t value) {
    // Entries 11 and 16 of the field's interface texts are its plus and minus signs.
    const CardProgram ui = card_image_global("field", "g_field_ui_text_table");
    const std::uint8_t* text = card_menu_text(CardTextTable{ui.bytes, ui.size}, sov_native_text_field_ui,
                                              value >= 0 ? 11 : 16);
    return field_draw_text(packet_cursor, ot_entry, text, 1, position->x, position->y, 0);
}

// Returns null when the text is not drawn this way, leaving the cursor, left and width untouched
// so that the caller can fall back. On success the marker is built but not linked; the caller must
// add it to an entry.
SPRT* menu_draw::hd_text(std::uint8_t*& cursor, const char* text, int colour, int x, int y, int align, int* left,
                        int* width) {
    if (sov_draw_text_hd() == 0 || text == nullptr || text[0] == 0) return nullptr;
    // Building on a copy of the cursor lets a refused text give its packet space back without any
    // cleanup.
    std::uint8_t* at = cursor;
    SPRT* marker = screen_take<SPRT>(at);
    SetSprt(marker);
    marker->r0 = marker->g0 = marker->b0 = 0x80;
    marker->x0 = static_cast<short>(x);
    marker->y0 = static_cast<short>(y);
    marker->w = marker->h = k_marker_size;
    int drawn_left = x, drawn_width = 0;
    if (sov_draw_text(screen_code(marker), text, colour, x, y + 10, align & 0x7F, &drawn_left, &drawn_width) == 0)
        return nullptr;
    // The HD picture goes where the marker is linked: at the text's drawn left edge.
    marker->x0 = static_cast<short>(drawn_left);
    if (left != nullptr) *left = drawn_left;
    if (width != nullptr) *width = drawn_width;
    cursor = at;
    return marker;
}

namespace {

// Offers a text to the HD text path; true (and its marker linked) when it drew it.
bool try_hd_text(std::uint8_t*& prim, OT_TYPE* ot, const char* text, std::int32_t color, std::int32_t x,
                 std::int32_t y, std::int32_t flags) {
    SPRT* marker = menu_draw::hd_text(prim, text, color, x, y, flags, nullptr, nullptr);
    if (marker == nullptr) return false;
    AddPrim(ot, marker);
    return true;
}

}  // namespace

std::uint8_t* hd_text_draw(std::uint8_t* prim, OT_TYPE* ot, const std::uint8_t* text, std::int32_t color,
                           std::int32_t x, std::int32_t y, std::int32_t flags) {
    if (text == nullptr) return prim;
    if (try_hd_text(prim, ot, reinterpret_cast<const char*>(text), color, x, y, flags)) return prim;
    // The fallback gets the flags whole, while the HD path drops bit 7 from its alignment.
    return field_draw_text(prim, ot, text, color, x, y, flags);
}

std::uint8_t* hd_text_number(OT_TYPE* ot, std::uint8_t* prim, std::int32_t value, std::int32_t color,
                             MenuViewPos* position, std::int32_t flags) {
    // Sixteen bytes are enough: the longest 32-bit value, -2147483648, takes 11 characters and the
    // terminator.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
    if (try_hd_text(prim, ot, digits, color, position->x, position->y, flags)) return prim;
    FieldVec2s at{position->x, position->y};
    return field_draw_number(ot, prim, value, color, &at, flags);
}
