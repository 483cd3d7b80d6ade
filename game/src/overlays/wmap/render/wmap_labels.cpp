// The name label under the cursor, which fades in while the previous one fades out, the auxiliary
// glyph labels, and the status panel whose day icon and name cross-fade when the day changes.
// Every label and panel sprite goes through the graphics layer's hook before it is queued.
#include "overlays/wmap/render/wmap_labels.h"

#include <initializer_list>

#include "gpu/draw_hooks.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_layout.h"

namespace {

// Cross-fades map labels and day pictures by keeping two sprites for each, a current one that
// brightens and an outgoing one that dims. wmap_init_label_sprites must run first, as it loads the
// templates and marks label and day as unset. wmap_set_map_label then only swaps sprites and picks
// their pictures; the draw calls move the levels, 8 per call. wmap_draw_status_panel draws the map
// labels itself, so a caller of both would step the label fades twice.
constexpr std::int32_t k_label_depth = 3;
constexpr std::int32_t k_auxiliary_depth = 1;
constexpr std::int32_t k_panel_depth = 7;
constexpr std::int32_t k_shade_depth = 8;
constexpr std::int32_t k_fade_step = 8;
constexpr std::int32_t k_full_level = 128;
constexpr std::int32_t k_first_artifact = 64;
constexpr std::int32_t k_land_page = 43, k_artifact_page = 45;
constexpr std::int32_t k_cleared_clut_row = 506, k_uncleared_clut_row = 508;
constexpr std::uint8_t k_semi_transparent = 0x02;
constexpr std::int32_t k_sprite_bytes = 20, k_triangle_bytes = 28;

// The fade level lives in the red byte of a sprite's colour word.
std::int32_t level(const SPRT& sprite) { return sprite.r0; }
void set_level(SPRT& sprite, std::int32_t value) { sprite.r0 = static_cast<u_char>(value); }

// A palette id is 64 times the row plus the column. 111 is 64 + 47, so a full label uses the same
// column one row further down: row 506 gives 32431 while fading and 32495 when full.
std::uint16_t label_clut(std::int32_t row, bool full) {
    return static_cast<std::uint16_t>(64 * row + (full ? 111 : 47));
}

// Takes the sprite by value, so the blend bit and whatever the hook changes stay out of the stored
// label. A SPRT carries no texture page, which is why the page is queued at the same depth.
void queue_label(SPRT sprite, std::int32_t selection, std::int32_t page) {
    sprite.code |= k_semi_transparent;
    sov_draw_wmap_label(reinterpret_cast<std::uint32_t*>(&sprite.r0), selection, page);
    wmap_add_packet(k_label_depth, &sprite, sizeof sprite, k_sprite_bytes);
    wmap_queue_texture_page(page, k_label_depth);
}

void queue_panel_sprite(SPRT sprite, int part) {
    sov_draw_wmap_status(reinterpret_cast<std::uint32_t*>(&sprite.r0), part);
    wmap_add_packet(k_panel_depth, &sprite, sizeof sprite, k_sprite_bytes);
}

void draw_auxiliary_labels(void) {
    const std::int32_t mode = g_wmap_auxiliary_label_mode;
    if (mode < 0 || mode >= wmap_auxiliary_label_modes) return;
    // The table has one entry more than there are modes, so mode + 1 is valid for the last mode as
    // well.
    const int end = g_wmap_auxiliary_label_starts[mode + 1];
    for (int i = g_wmap_auxiliary_label_starts[mode]; i < end && i < wmap_auxiliary_label_char_count; ++i) {
        const WmapLabelChar& c = g_wmap_auxiliary_label_chars[i];
        if (c.glyph >= wmap_auxiliary_label_glyph_count) continue;
        const WmapLabelGlyph& glyph = g_wmap_auxiliary_label_glyphs[c.glyph];
        SPRT sprite{};
        sprite.len = 4;
        sprite.r0 = sprite.g0 = sprite.b0 = 0x80;
        sprite.code = 0x64;
        sprite.x0 = c.x, sprite.y0 = c.y;
        // The cast wraps within a byte: a glyph v of 16 becomes 240.
        sprite.u0 = glyph.u, sprite.v0 = static_cast<u_char>(glyph.v - 32);
        sprite.w = glyph.w, sprite.h = glyph.h;
        sprite.clut = 0x7F2E;
        wmap_add_packet(k_auxiliary_depth, &sprite, sizeof sprite, k_sprite_bytes);
    }
    wmap_queue_texture_page(11, k_auxiliary_depth);
}

// The old sprites are copied before anything is changed, so the outgoing icon starts dimming from
// the level it had reached, even in the middle of a fade. Day 3 takes its icon from u 56, v 70 and
// its name from v 96.
void change_day(std::int32_t day) {
    g_wmap_outgoing_day_icon_sprite = g_wmap_day_icon_sprite;
    g_wmap_outgoing_day_icon_sprite.code |= k_semi_transparent;
    g_wmap_outgoing_day_name_sprite = g_wmap_day_name_sprite;
    g_wmap_outgoing_day_name_sprite.code |= k_semi_transparent;
    set_level(g_wmap_day_icon_sprite, 0);
    g_wmap_day_icon_sprite.u0 = static_cast<u_char>((day & 1) != 0 ? 56 : 8);
    g_wmap_day_icon_sprite.v0 = static_cast<u_char>(day / 2 * 56 + 14);
    g_wmap_day_name_sprite.v0 = static_cast<u_char>(day * 32);
    g_wmap_status_panel_day = day;
}

void draw_day_icons(void) {
    SPRT& icon = g_wmap_day_icon_sprite;
    const std::int32_t shown = level(icon);
    icon.g0 = icon.b0 = static_cast<u_char>(shown);
    if (shown < k_full_level) {
        set_level(icon, shown + k_fade_step);
        icon.code |= k_semi_transparent;
    } else {
        icon.code &= static_cast<u_char>(~k_semi_transparent);
    }
    queue_panel_sprite(icon, 1);
    SPRT& outgoing = g_wmap_outgoing_day_icon_sprite;
    const std::int32_t fading = level(outgoing);
    // Once the icon is gone the outgoing name's colour is no longer updated and keeps its last
    // value of 8; draw_day_names relies on that.
    if (fading <= 0) return;
    outgoing.g0 = outgoing.b0 = static_cast<u_char>(fading);
    g_wmap_outgoing_day_name_sprite.r0 = g_wmap_outgoing_day_name_sprite.g0 = g_wmap_outgoing_day_name_sprite.b0 =
        static_cast<u_char>(fading);
    queue_panel_sprite(outgoing, 1);
    set_level(outgoing, fading > k_fade_step ? fading - k_fade_step : 0);
}

void draw_day_names(void) {
    // The stored name sprite has no fade of its own: it borrows the icon's colour, so
    // draw_day_icons has to run earlier in the frame.
    SPRT name = g_wmap_day_name_sprite;
    name.r0 = g_wmap_day_icon_sprite.r0, name.g0 = g_wmap_day_icon_sprite.g0, name.b0 = g_wmap_day_icon_sprite.b0;
    name.code |= k_semi_transparent;
    queue_panel_sprite(name, 2);
    // The strict comparison drops the leftover 8 from a finished fade, which would otherwise be
    // drawn on every later frame.
    if (g_wmap_outgoing_day_name_sprite.r0 > k_fade_step) queue_panel_sprite(g_wmap_outgoing_day_name_sprite, 2);
    wmap_queue_texture_page(62, k_panel_depth);
}

void draw_panel_shades(void) {
    for (const POLY_G3& source : g_wmap_status_panel_shades) {
        POLY_G3 triangle = source;
        triangle.code = 0x32;
        wmap_add_packet(k_shade_depth, &triangle, sizeof triangle, k_triangle_bytes);
    }
    wmap_queue_texture_page(32, k_shade_depth);
}

}  // namespace

void wmap_init_label_sprites(void) {
    g_wmap_label_sprite = g_wmap_land_label_template;
    set_level(g_wmap_label_sprite, 0);
    g_wmap_outgoing_label_sprite = g_wmap_land_label_template;
    set_level(g_wmap_outgoing_label_sprite, 0);
    g_wmap_day_icon_sprite = g_wmap_outgoing_day_icon_sprite = g_wmap_day_icon_template;
    g_wmap_day_name_sprite = g_wmap_outgoing_day_name_sprite = g_wmap_day_name_template;
    for (SPRT* sprite : {&g_wmap_day_icon_sprite, &g_wmap_outgoing_day_icon_sprite, &g_wmap_day_name_sprite,
                         &g_wmap_outgoing_day_name_sprite})
        set_level(*sprite, 0);
    g_wmap_label_selection = -1;
    g_wmap_outgoing_label_selection = -1;
    // No real day matches -1, so the first panel draw goes through change_day and picks the right
    // pictures.
    g_wmap_status_panel_day = -1;
}

void wmap_set_map_label(std::int32_t selection) {
    // Scrolling counts as no selection, so the label fades out while the view moves. Selection 33
    // shares the label of 24.
    std::int32_t asked = g_wmap_view_scroll_mode != 0 ? -1 : selection == 33 ? 24 : selection;
    if (asked == g_wmap_label_selection) return;
    // A new label waits until the outgoing one is dark. The request is not stored, so the caller
    // has to ask again on later frames; clearing the label does not wait.
    if (asked != -1 && level(g_wmap_outgoing_label_sprite) > 0) return;
    g_wmap_outgoing_label_sprite = g_wmap_label_sprite;
    g_wmap_outgoing_label_sprite.code |= k_semi_transparent;
    g_wmap_outgoing_label_selection = g_wmap_label_selection;
    g_wmap_outgoing_label_texture_page = g_wmap_label_texture_page;
    g_wmap_outgoing_label_sprite.clut = label_clut(g_wmap_label_clut_row, false);
    g_wmap_label_selection = asked;
    if (asked == -1) {
        set_level(g_wmap_label_sprite, 0);
        return;
    }
    if (asked < k_first_artifact) {
        const int cursor = 3 * g_wmap_cursor_row + g_wmap_cursor_column;
        const bool on_grid = cursor >= 0 && cursor < wmap_label_cursor_positions;
        g_wmap_label_texture_page = k_land_page;
        g_wmap_label_sprite = g_wmap_land_label_template;
        if (on_grid) {
            g_wmap_label_sprite.y0 = g_wmap_label_positions[cursor][1];
            // Moves the label left by half its scaled width: position 160, width 10 and scale 8
            // give 160 - 40 = 120. Off the grid the template's own position stays.
            g_wmap_label_sprite.x0 = static_cast<short>(
                g_wmap_label_positions[cursor][0] - g_wmap_land_label_widths[asked] * g_wmap_label_width_scales[cursor] / 2);
        }
        g_wmap_label_clut_row = wmap_is_land_cleared(asked) != 0 ? k_cleared_clut_row : k_uncleared_clut_row;
    } else {
        g_wmap_label_texture_page = k_artifact_page;
        g_wmap_label_sprite = g_wmap_artifact_label_template;
        g_wmap_label_clut_row = k_cleared_clut_row;
    }
    // Artifacts share the cell table with the lands, so artifact 70 reads entry 6; the texture
    // page tells the pictures apart.
    const std::int32_t cell = g_wmap_land_label_cells[asked & 63];
    // Cells run down columns of 14, each 112 wide and 16 high: cell 17 is at u 112, v 48.
    g_wmap_label_sprite.u0 = static_cast<u_char>(cell / 14 * 112);
    g_wmap_label_sprite.v0 = static_cast<u_char>(cell % 14 * 16);
    // Starts at 8 because wmap_draw_map_labels takes level 0 as nothing to draw.
    set_level(g_wmap_label_sprite, k_fade_step);
}

void wmap_draw_map_labels(void) {
    SPRT& label = g_wmap_label_sprite;
    if (g_wmap_label_selection != -1 && level(label) > 0) {
        const std::int32_t shown = level(label);
        label.g0 = label.b0 = static_cast<u_char>(shown);
        if (shown < k_full_level) set_level(label, shown + k_fade_step);
        label.clut = label_clut(g_wmap_label_clut_row, shown >= k_full_level);
        queue_label(label, g_wmap_label_selection, g_wmap_label_texture_page);
    }
    SPRT& outgoing = g_wmap_outgoing_label_sprite;
    const std::int32_t fading = level(outgoing);
    if (fading > 0) {
        outgoing.g0 = outgoing.b0 = static_cast<u_char>(fading);
        SPRT drawn = outgoing;
        // The level falls even when there is no selection to draw, since wmap_set_map_label holds
        // back new labels until it is 0.
        set_level(outgoing, fading > k_fade_step ? fading - k_fade_step : 0);
        if (g_wmap_outgoing_label_selection != -1)
            queue_label(drawn, g_wmap_outgoing_label_selection, g_wmap_outgoing_label_texture_page);
    }
    if (g_wmap_auxiliary_labels_hidden == 0) draw_auxiliary_labels();
}

void wmap_draw_status_panel(void) {
    // A hidden panel also skips the map labels on this path.
    if (g_wmap_status_panel_mode == wmap_status_panel_hidden) return;
    queue_panel_sprite(g_wmap_status_panel_template, 0);
    if (g_wmap_travel_day != g_wmap_status_panel_day) change_day(g_wmap_travel_day);
    draw_day_icons();
    // This page serves the panel and the icons; the names need page 62, which draw_day_names
    // queues after its own sprites.
    wmap_queue_texture_page(188, k_panel_depth);
    wmap_draw_map_labels();
    draw_day_names();
    draw_panel_shades();
}
