// The party's 48 x 48 player icons: their upload into the text page, the icon with its shadow, the
// coordinate panel that shows one icon beside three lines of text, and the return-to-title
// prompt's two choices.
#include "gpu/graphics_calls.h"
#include "libgpu.h"
#include "mods/switches.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/text/field_text.h"
#include "overlays/field/text/field_text_internal.h"
#include "overlays/field/ui/field_player_icons.h"
#include "overlays/field/ui/field_return_prompt.h"

namespace {

constexpr int k_icon = 48;
// The palette id of VRAM (272, 472): the low six bits are x / 16 and the bits above them are y.
constexpr std::uint16_t k_first_palette = 0x7611;
constexpr std::uint16_t k_page_value = 31;         ///< 4-bit page at VRAM (960, 256)
// The GPU's draw mode command with the same page bits as `k_page_value`.
constexpr std::uint32_t k_page_packet = 0xE100001F;
constexpr int k_label_style = 4;
constexpr int k_dim_style = 5;
constexpr int k_centred = 2;
/// Field UI texts of the return-to-title prompt's two choices.
constexpr int k_continue_label = 19, k_return_label = 20;

// One icon's place, given twice: as VRAM coordinates for the upload and as texels within the page
// for drawing. The two must agree. At four texels per VRAM unit, pixels at (1012, 288) in the page
// at (960, 256) give u = 52 * 4 = 208 and v = 32.
struct IconPlace {
    short palette_y;
    short pixels_x, pixels_y;
    std::uint8_t u, v;
};
constexpr IconPlace k_places[3] = {{472, 1012, 288, 208, 32}, {473, 1012, 336, 208, 80}, {474, 1000, 336, 160, 80}};

// `g_field_party_portraits` is read as consecutive `FieldPortrait` records; callers here pass 0 to
// 2.
const FieldPortrait& portrait(int n) {
    return reinterpret_cast<const FieldPortrait*>(g_field_party_portraits)[n];
}

void fill_icon(POLY_FT4* quad, int selector, int x, int y, bool flip) {
    const IconPlace& place = k_places[selector];
    SetPolyFT4(quad);
    quad->r0 = quad->g0 = quad->b0 = 0x80;
    const auto x0 = static_cast<short>(x), y0 = static_cast<short>(y);
    // The far corner is the last pixel, 47 on from the first. The texture corners use the same 47,
    // so u 208 ends at 255 and still fits its byte.
    const auto x1 = static_cast<short>(x + k_icon - 1), y1 = static_cast<short>(y + k_icon - 1);
    quad->x0 = quad->x2 = x0;
    quad->x1 = quad->x3 = x1;
    quad->y0 = quad->y1 = y0;
    quad->y2 = quad->y3 = y1;
    const auto left = place.u, right = static_cast<std::uint8_t>(place.u + k_icon - 1);
    // Flipping trades the left and right u and leaves the screen corners alone, so a mirrored icon
    // covers the same area.
    quad->u0 = quad->u2 = flip ? right : left;
    quad->u1 = quad->u3 = flip ? left : right;
    quad->v0 = quad->v1 = place.v;
    quad->v2 = quad->v3 = static_cast<std::uint8_t>(place.v + k_icon - 1);
    // Adding 64 to a palette id moves it down one VRAM row, which matches the `palette_y` values
    // 472, 473 and 474.
    quad->clut = static_cast<std::uint16_t>(k_first_palette + 64 * selector);
    quad->tpage = k_page_value;
}

}  // namespace

void field_upload_player_icons(void) {
    for (int n = 0; n < 3; ++n) {
        const IconPlace& place = k_places[n];
        RECT palette{272, place.palette_y, 16, 1};
        sov_graphics_upload(&palette, portrait(n).clut);
        // Twelve VRAM units wide, because each 16-bit unit holds four 4-bit texels: 12 * 4 = 48.
        RECT pixels{place.pixels_x, place.pixels_y, 12, k_icon};
        sov_graphics_upload(&pixels, portrait(n).pixels);
    }
}

std::uint8_t* field_draw_player_icon(std::uint8_t* handle, OT_TYPE* ordering_table, std::int32_t selector,
                                     std::int32_t x, std::int32_t y, std::int32_t flip) {
    // A selector out of range draws nothing and hands the cursor back unmoved.
    if (selector < 0 || selector > 2) return handle;
    auto* icon = reinterpret_cast<POLY_FT4*>(handle);
    fill_icon(icon, selector, x, y, flip != 0);
    AddPrim(ordering_table, icon);
    // `AddPrim` links at the head of the entry, so what is added later is drawn earlier: the
    // shadow, added after the icon, ends up beneath it.
    POLY_FT4* shadow = icon + 1;
    fill_icon(shadow, selector, x + 2, y + 2, flip != 0);
    SetSemiTrans(shadow, 1);
    shadow->r0 = shadow->g0 = shadow->b0 = 0;
    AddPrim(ordering_table, shadow);
    return field_text::link_page(shadow + 1, ordering_table, k_page_packet);
}

// The offsets are subtracted, so larger ones move the contents left and up. The label lines sit 16
// pixels apart, at 1, 17 and 33 before scrolling.
std::uint8_t* field_draw_coordinate_panel(OT_TYPE* ot, std::uint8_t* prim, std::int32_t x_offset,
                                          std::int32_t y_offset) {
    prim = field_draw_player_icon(prim, ot, g_field_party_has_guest, 2 - x_offset, -y_offset, 1);
    for (int line = 0; line < 3; ++line) {
        const std::uint8_t* label = g_field_coordinate_labels[line];
        // A null label leaves its row blank; the later lines do not move up.
        if (label != nullptr)
            prim = field_draw_text(prim, ot, label, k_label_style, 56 - x_offset, -y_offset + 1 + 16 * line, 0);
    }
    return prim;
}

std::uint8_t* field_draw_return_to_title_choices(OT_TYPE* ot, std::uint8_t* prim, std::int32_t scroll_x,
                                                 std::int32_t scroll_y) {
    const int x = 80 - scroll_x;
    // With continuing switched off, the single label stands at 9, midway between the usual rows at
    // 1 and 17.
    if (sov_native_switch(SOV_SWITCH_NO_CONTINUE) != 0)
        return sov_native_return_choices_text(prim, ot, field_ui_text(k_return_label), k_label_style, x, 9 - scroll_y,
                                              k_centred);
    // The choice value 0 is continue and 1 is return to title; the one not chosen gets the dim
    // style.
    prim = sov_native_return_choices_text(prim, ot, field_ui_text(k_continue_label),
                                          g_field_return_to_title_choice == 0 ? k_label_style : k_dim_style, x,
                                          1 - scroll_y, k_centred);
    return sov_native_return_choices_text(prim, ot, field_ui_text(k_return_label),
                                          g_field_return_to_title_choice == 1 ? k_label_style : k_dim_style, x,
                                          17 - scroll_y, k_centred);
}
