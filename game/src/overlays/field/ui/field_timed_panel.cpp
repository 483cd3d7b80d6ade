// The timed picture panel: the picture is loaded to VRAM (320, 0) with its palettes at (0, 498),
// the scene behind is tinted while it shows, and the player can cut the hold short.
#include "common/script_shared_globals.h"
#include "core/game_diagnostic.h"
#include "libgte.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/field_world.h"
#include "overlays/field/render/field_fade.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/ui/field_timed_panel.h"
#include "overlays/screens/screen_frame.h"

namespace {

// Shows one picture panel at a time, driven by a timer that counts down from 150. Starting a panel
// loads its picture, tints the scene and plays the first sound; each later update steps the timer
// and derives a brightness from it. That brightness is both the colour and the phase of the
// motion: 128 means at rest, and lower values push the picture or its tiles away from their
// resting shape. The panel's mode byte decides whether the whole picture or a layout of up to four
// tiles is drawn, and which sounds play.
constexpr int k_first_picture = 4192;
constexpr short k_picture_x = 320;
constexpr short k_palette_row = 498;
constexpr int k_tint = 128;
constexpr int k_tint_steps = 20;
constexpr int k_fade_out_frames = 32;
constexpr int k_fade_in_end = 117;  ///< above this timer the panel fades in
constexpr int k_skippable_below = 103;
constexpr int k_slide_turn = 36;    ///< a slide leaves to the left from this timer on
constexpr int k_full = 128;
constexpr int k_trail_below = 124;  ///< a drawn quad leaves a fading copy below this brightness
constexpr std::uint32_t k_skip_buttons = 0x0220;  ///< physical Cross or L3
constexpr std::uint16_t k_picture_page = 37;
constexpr std::uint16_t k_tile_page = 5;
constexpr std::uint16_t k_palette = 0x7C80;
constexpr int k_entries = 4;
constexpr int k_entry_bytes = 12;
constexpr int k_layout_bytes = k_entries * k_entry_bytes;
constexpr std::int32_t k_bad_data = 0x8001;
constexpr std::int32_t k_diag_panel = 0x128;

enum TileKind { k_zoom = 0, k_slide = 1, k_turn = 2, k_pulse = 3, k_wide_zoom = 4 };

struct Tile {
    int x, y, u, v, width, height, attributes;
};

struct Sounds {
    int start, end;
};

// Puts the value together from bytes, low byte first, so the table needs no alignment.
std::uint16_t u16_at(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// The position is read as signed, so tiles may start off screen and x can be -1 for an unused
// entry. The caller must keep the layout below FIELD_TIMED_PANEL_LAYOUTS.
Tile tile(int layout, int entry) {
    const std::uint8_t* p = g_field_timed_panel_quads + layout * k_layout_bytes + entry * k_entry_bytes;
    return {static_cast<std::int16_t>(u16_at(p)), static_cast<std::int16_t>(u16_at(p + 2)), p[4], p[5],
            u16_at(p + 6), u16_at(p + 8), u16_at(p + 10)};
}

int mode(void) { return g_field_timed_panel_modes[g_field_timed_panel_index]; }

// Bit 7 clear: 280 and 281; set: one of three pairs by the layout, none past them.
Sounds sounds(void) {
    const int m = mode();
    if ((m & 0x80) == 0) return {280, 281};
    // Mode 0x81, for example, plays 282 at the start and 283 at the end. The 0 used past the table
    // makes play do nothing.
    static constexpr Sounds k_second_set[3] = {{284, 285}, {282, 283}, {286, 287}};
    const int k = m & 0x7F;
    return k < 3 ? k_second_set[k] : Sounds{0, 0};
}

void play(int sound) {
    if (sound != 0) field_play_sound(sound, 128);
}

// Claims the space at once by moving the cursor past it, so the caller has to fill in and link the
// quad it gets.
POLY_FT4* take_quad(FieldRenderHalf* render) {
    auto* quad = reinterpret_cast<POLY_FT4*>(render->primitive_cursor);
    render->primitive_cursor = reinterpret_cast<std::uint8_t*>(quad + 1);
    return quad;
}

void shade(POLY_FT4* quad, int colour) { quad->r0 = quad->g0 = quad->b0 = static_cast<u_char>(colour); }

// The whole picture: three times its size at the start of the fade-in, its own size when lit.
void draw_picture(FieldRenderHalf* render, int d) {
    // The distance from rest, 0 when fully lit. It grows again in the fade-out, so the picture
    // also swells as it leaves.
    const int e = k_full - d;
    const int w = g_field_timed_panel_width, h = g_field_timed_panel_height;
    if (w == 0 || h == 0) return;  // nothing was loaded to show
    // Half the width on screen. One 16-bit VRAM unit holds four 4-bit texels, so 2 * w is half of
    // the real width; a width of 32 gives 64 at rest, from x 96 to 223.
    const int f = e * w / 32 + 2 * w;
    const int g = e * h / 128;
    POLY_FT4* quad = take_quad(render);
    screen_textured_quad(quad, 160 - f, 112 - g - h / 2, 159 + f, h + g - h / 2 + 111, 0, 0, 4 * w - 1, h - 1);
    SetSemiTrans(quad, 1);
    shade(quad, d);
    quad->clut = k_palette;
    quad->tpage = k_picture_page;
    AddPrim(&render->ordering_table[0], quad);
    if (d < k_trail_below) field_add_fade_prim(quad, 0);
}

// Corners of a turning tile: angle 50 e of 4096, grown by e / 128.
void turn(POLY_FT4* quad, const Tile& p, int width, int e) {
    // At rest the angle is 0 and the corners form the upright tile; at the far end 6400 is a
    // little over one and a half turns.
    const int a = 50 * e;
    const int c = rcos(a), s = rsin(a);
    const auto grow = [e](int v) { return v + v * e / 128; };
    // The shift by 13 removes the 4096 scale of the sine and cosine and halves the size, giving
    // offsets from the centre. Opposite corners are mirror images, so two offset pairs place all
    // four.
    const int pp = grow(((width * c) >> 13) + ((p.height * s) >> 13));
    const int q = grow(((width * s) >> 13) - ((p.height * c) >> 13));
    const int r = grow((-(width * c) >> 13) + ((p.height * s) >> 13));
    const int ss = grow((-(width * s) >> 13) - ((p.height * c) >> 13));
    const int cx = p.x + width / 2, cy = p.y + p.height / 2;
    quad->x0 = static_cast<short>(cx - pp);
    quad->y0 = static_cast<short>(cy + q);
    quad->x1 = static_cast<short>(cx - r);
    quad->y1 = static_cast<short>(cy + ss);
    quad->x2 = static_cast<short>(cx + r);
    quad->y2 = static_cast<short>(cy - ss);
    quad->x3 = static_cast<short>(cx + pp);
    quad->y3 = static_cast<short>(cy - q);
}

void draw_tile(FieldRenderHalf* render, const Tile& p, int d) {
    // Bits 11 to 14 pick the motion; a kind without one here draws nothing.
    const int kind = (p.attributes >> 11) & 0xF;
    if (kind > k_wide_zoom) return;
    const int e = k_full - d;
    // A non-zero low nibble halves the width, which then serves for both the screen and the
    // texture.
    const int width = (p.attributes & 0xF) != 0 ? p.width / 2 : p.width;
    // Growth per side: far from rest a zoom nears three times the tile's width and a wide zoom
    // five times, while both near three times its height.
    const int t = e * width / (kind == k_wide_zoom ? 64 : 128);
    int left = p.x, right = p.x + width - 1, top = p.y, bottom = p.y + p.height - 1;
    int colour = d;
    switch (kind) {
    case k_zoom:
    case k_wide_zoom:
        left -= t;
        right += t;
        top -= p.height * e / 128;
        bottom += p.height * e / 128;
        break;
    case k_slide: {
        // Slides in from the right and leaves to the left. The sign changes while the panel is at
        // rest and the shift is 0, so no jump shows.
        const int shift = g_field_timed_panel_timer > k_slide_turn ? t : -t;
        left += shift;
        right += shift;
        break;
    }
    // Flashes on the way in: the colour climbs to 240 at brightness 60, peaks at 255 at 64, then
    // sinks to 127 at 128.
    case k_pulse: colour = d < 64 ? 4 * d : ((2 * d) ^ 0x7F) & 0xFF; break;
    default: break;
    }
    POLY_FT4* quad = take_quad(render);
    screen_textured_quad(quad, left, top, right, bottom, p.u, p.v, p.u + width - 1, p.v + p.height - 1);
    // Has to follow screen_textured_quad, because it replaces the corners set there and keeps the
    // texture coordinates.
    if (kind == k_turn) turn(quad, p, width, e);
    // A tile is opaque only at full brightness, and not even then if bit 8 asks for blending.
    SetSemiTrans(quad, d != k_full || (p.attributes & 0x100) != 0);
    shade(quad, colour);
    quad->clut = static_cast<std::uint16_t>(k_palette + ((p.attributes >> 4) & 0xF));
    // Bits 9-10 give the blend mode and bits 0-1 the colour depth; page 5 starts at VRAM x 320,
    // where the picture was loaded.
    quad->tpage = static_cast<std::uint16_t>((((p.attributes >> 9) & 3) << 5) + ((p.attributes & 3) << 7) + k_tile_page);
    AddPrim(&render->ordering_table[0], quad);
    if (d < k_trail_below && (kind == k_slide || kind == k_turn)) field_add_fade_prim(quad, 0);
}

void draw(FieldRenderHalf* render, int d) {
    // The whole byte is compared, so 0x80 is not the whole picture but layout 0 with the second
    // sound set.
    const int m = mode();
    if (m == 0) {
        draw_picture(render, d);
        return;
    }
    const int layout = m & 0x7F;
    if (layout >= FIELD_TIMED_PANEL_LAYOUTS) return;
    for (int entry = 0; entry < k_entries; ++entry) {
        const Tile p = tile(layout, entry);
        if (p.x != -1) draw_tile(render, p, d);
    }
}

}  // namespace

void field_start_timed_panel(std::int32_t index) {
    // A call during a running panel is dropped without a diagnostic.
    if (g_field_timed_panel_active != 0) return;
    if (index < 0 || index >= FIELD_TIMED_PANEL_COUNT) {
        record_game_diagnostic(k_bad_data, k_diag_panel, index, 0);
        return;
    }
    // The upload leaves the picture's size where its place was; one it refused (a short or
    // malformed resource) leaves the place as it was, and then there is no picture: 0 by 0.
    const RECT picture_place{k_picture_x, 0, 0, k_palette_row};
    RECT place = picture_place;
    field_load_vram_resource(k_first_picture + index, &place, 1);
    const bool refused = place.x == picture_place.x && place.y == picture_place.y;
    g_field_timed_panel_width = static_cast<std::uint16_t>(refused ? 0 : place.x);
    g_field_timed_panel_height = static_cast<std::uint16_t>(refused ? 0 : place.y);
    // Must be set before the sound is chosen below, since sounds looks up the mode by this index.
    g_field_timed_panel_index = index;
    field_set_fade_target_only(k_tint, k_tint, k_tint, k_tint_steps);
    g_field_timed_panel_timer = FIELD_TIMED_PANEL_FRAMES;
    g_field_timed_panel_brightness = 0;
    g_field_timed_panel_active = 1;
    play(sounds().start);
}

void field_update_timed_panel(FieldRenderHalf* render) {
    if (g_field_timed_panel_active == 0) return;
    const int timer = g_field_timed_panel_timer - 1;
    g_field_timed_panel_timer = static_cast<std::uint16_t>(timer);
    // The tint takes 20 steps to go and starts 20 frames before the end, so it runs out together
    // with the panel.
    if (timer == k_tint_steps) field_restore_fade_target_with_duration(k_tint_steps);
    if (timer <= 0) {
        g_field_timed_panel_active = 0;
        return;
    }
    int brightness = k_full;
    if (timer < k_fade_out_frames) {
        if (timer == k_fade_out_frames - 1) play(sounds().end);
        // Falls from 124 at timer 31 to 4 at timer 1.
        brightness = 4 * timer;
    } else if (timer > k_fade_in_end) {
        // Rises from 4 at timer 149 to 128 at timer 118, which is 32 frames.
        brightness = 600 - 4 * timer;
    } else if (timer < k_skippable_below && timer != k_fade_out_frames && (g_pad_input & k_skip_buttons) != 0) {
        // Jumps to 32 and not below it, so the next update reaches 31, the frame that plays the
        // end sound and begins the fade-out. The earliest cut is at timer 102, 16 frames after
        // full brightness.
        g_field_timed_panel_timer = k_fade_out_frames;
    }
    g_field_timed_panel_brightness = static_cast<std::uint16_t>(brightness);
    g_field_screen_scroll = FieldVec2s{0, 0};
    draw(render, brightness);
}
