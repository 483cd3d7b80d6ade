// The home-land selection's states: world view, zooming in and out, the prompt, choosing a cell
// and confirming it; each frame's drawing of the state and its input.
#include <initializer_list>

#include "main/saved_game_fields.h"
#include "overlays/screens/screen_sound.h"
#include "overlays/wsel/wsel_screen.h"

namespace {

constexpr std::int32_t k_confirm = 0x220;        // Cross or L3
constexpr std::int32_t k_final_confirm = 0xA20;  // Cross, Start or L3
constexpr std::int32_t k_cancel = 0x40;
// Bit 3 of the saved options byte. While it is set the world view ignores cancel, and the final
// confirm clears it.
constexpr std::uint8_t k_home_land_pending = 0x08;
constexpr int k_zoom_frames = 18;
constexpr int k_fade_frames = 16;
constexpr int k_move_frames = 4;
constexpr int k_step = 16;
constexpr int k_sound_refused = 120;
constexpr int k_sound_cursor = 125;
constexpr int k_sound_confirm = 126;
constexpr int k_sound_cancel = 127;
constexpr int k_centre = 128;
// The zoom goes from the first rectangle to the second on the way in and back again on the way
// out.
constexpr std::int16_t k_map_rect[4] = {96, 48, 224, 168};
constexpr std::int16_t k_screen_rect[4] = {-46, -90, 338, 286};

void sound(int id) { play_sfx(id, k_centre); }

void set_rect(std::int16_t* rect, const std::int16_t* from) {
    for (int i = 0; i < 4; ++i) rect[i] = from[i];
}

std::uint8_t& options_byte(void) { return g_saved_game.bytes[saved_game::options]; }

// `p` is a reference, so the caller's cursor moves past everything added here. The sprites are
// linked at one ordering table entry, where a primitive added later is drawn earlier: the map
// comes last so that it lies beneath the rest.
void world_view(std::uint8_t*& p, OT_TYPE* ot) {
    p = wsel_draw_sprite(p, ot, WSEL_SPRITE_WORLD_OVERLAY);
    p = wsel_draw_margins(p, ot);
    // The mask drops bit 7 of the byte, so 0x81 selects hero type 1.
    p = wsel_draw_hero(p, ot, saved_game::character_info_byte(0) & 0x7F);
    p = wsel_draw_sprite(p, ot, WSEL_SPRITE_WORLD_MAP);
}

// Moves each edge by its remaining distance divided by the frames left, so rounding doesn't add
// up. Zooming in, the first edge goes from 96 to -46: at timer 18 it moves -142 / 18 = -7 to 89,
// at timer 17 it moves -135 / 17 = -7 to 82, and at timer 1 it covers all that is left. The state
// changes in that same call, before the frame's input is handled.
void zooming(std::uint8_t*& p, OT_TYPE* ot) {
    std::int32_t& timer = g_wsel_transition_timer;
    for (int i = 0; i < 4; ++i) {
        const int edge = g_wsel_zoom_rect[i];
        // The test for zero keeps the division defined; with no frames left the edge is put on its
        // target.
        g_wsel_zoom_rect[i] = static_cast<std::int16_t>(
            timer != 0 ? edge + (g_wsel_zoom_target[i] - edge) / timer : g_wsel_zoom_target[i]);
    }
    p = wsel_draw_zoom_quad(p, ot, 0x80, false);
    world_view(p, ot);
    if (timer > 0) --timer;
    if (timer != 0) return;
    if (g_wsel_state == WSEL_ZOOMING_IN) {
        g_wsel_state = WSEL_ZOOMED_IN;
        timer = k_fade_frames;
    } else {
        g_wsel_state = WSEL_WORLD_VIEW;
    }
}

// value += (target - value) / frames while frames remain.
void approach(std::int16_t* value, const std::int16_t* target, std::int32_t& frames) {
    // With no frames left the value stays as it is, which also rules out a division by zero.
    if (frames == 0) return;
    // One count serves both axes. A step from 112 to 128 over 4 frames passes 116, 120 and 124 and
    // ends on 128, since the last division is by 1.
    for (int i = 0; i < 2; ++i) value[i] = static_cast<std::int16_t>(value[i] + (target[i] - value[i]) / frames);
    --frames;
}

// `choosing` and `confirming` call this after their drawing, so the positions written to the
// sprite records show in the next frame. The cursor's picture starts 11 pixels left of and above
// the cursor position.
void move_map(void) {
    approach(g_wsel_map_scroll, g_wsel_map_scroll_target, g_wsel_map_scroll_frames);
    approach(g_wsel_cursor, g_wsel_cursor_target, g_wsel_cursor_frames);
    WselSprite* s = wsel_sprites();
    s[WSEL_SPRITE_LAND_MAP].x = g_wsel_map_scroll[0];
    s[WSEL_SPRITE_LAND_MAP].y = g_wsel_map_scroll[1];
    s[WSEL_SPRITE_CURSOR].x = static_cast<std::int16_t>(g_wsel_cursor[0] - 11);
    s[WSEL_SPRITE_CURSOR].y = static_cast<std::int16_t>(g_wsel_cursor[1] - 11);
}

void choosing(std::uint8_t*& p, OT_TYPE* ot) {
    WselSprite* s = wsel_sprites();
    std::int32_t& timer = g_wsel_transition_timer;
    if (timer != 0) {
        for (const int k : {WSEL_SPRITE_LAND_MAP, WSEL_SPRITE_CURSOR}) {
            // Timer 16 gives 0x88 - 128 = 8 and timer 1 gives 0x80. The quad below uses the timer
            // after its decrement, so it falls from 120 to 0 meanwhile, and the two shades add up
            // to 0x80 in each frame of the cross-fade.
            s[k].brightness = static_cast<std::uint8_t>(0x88 - 8 * timer);
            s[k].semi_trans = 1;
            s[k].blend_mode = 1;
        }
        // Only the map turns opaque when the fade ends; the cursor stays semi-transparent over it.
        if (--timer == 0) s[WSEL_SPRITE_LAND_MAP].semi_trans = 0;
    }
    p = wsel_draw_sprite(p, ot, WSEL_SPRITE_CURSOR);
    p = wsel_draw_cell_shading(p, ot);
    if (timer != 0) p = wsel_draw_zoom_quad(p, ot, 8 * timer, true);
    p = wsel_draw_sprite(p, ot, WSEL_SPRITE_LAND_MAP);
    move_map();
}

void confirming(std::uint8_t*& p, OT_TYPE* ot) {
    // From 0 the shade grows by 4 a frame and stops at 64 after 16 frames: 60 still passes the
    // test, 64 doesn't.
    if (g_wsel_mask_shade <= 63) g_wsel_mask_shade += 4;
    p = wsel_draw_sprite(p, ot, WSEL_SPRITE_CURSOR);
    p = wsel_draw_cell_shading(p, ot);
    p = wsel_draw_mask(p, ot);
    p = wsel_draw_sprite(p, ot, WSEL_SPRITE_LAND_MAP);
    move_map();
}

// One step of 16 pixels: the map scrolls while the cursor is near an edge it can scroll past, else
// the cursor moves; both stay within columns and rows 0 to 18.
bool step_axis(int axis, int direction) {
    std::int16_t& scroll = g_wsel_map_scroll_target[axis];
    std::int16_t& cursor = g_wsel_cursor_target[axis];
    // Resting positions are multiples of 16, so both limits turn on the middle position, 112
    // across or 64 down. The map scrolls with the cursor there, and the cursor leaves it only when
    // the map can scroll no further.
    const int near = axis == 0 ? 113 : 65;
    const int far = axis == 0 ? 111 : 63;
    // Going right from the start, the scroll passes -64 and -80 and stops at -96, then the cursor
    // goes from 112 to 208: column (208 + 96 - 16) / 16 = 18. Going down, the ends are -192 and
    // 112, which give row 18.
    const int scroll_end = axis == 0 ? -95 : -191;
    const int cursor_end = axis == 0 ? 207 : 111;
    if (direction < 0) {
        if (cursor < near && scroll < 0) {
            scroll = static_cast<std::int16_t>(scroll + k_step);
            g_wsel_map_scroll_frames = k_move_frames;
            return true;
        }
        if (cursor > 16) {
            cursor = static_cast<std::int16_t>(cursor - k_step);
            g_wsel_cursor_frames = k_move_frames;
            return true;
        }
        return false;
    }
    if (cursor > far && scroll >= scroll_end) {
        scroll = static_cast<std::int16_t>(scroll - k_step);
        g_wsel_map_scroll_frames = k_move_frames;
        return true;
    }
    if (cursor <= cursor_end) {
        cursor = static_cast<std::int16_t>(cursor + k_step);
        g_wsel_cursor_frames = k_move_frames;
        return true;
    }
    return false;
}

void choosing_input(void) {
    // Input waits until map and cursor are at rest. This paces a held direction to one step in 4
    // frames, and it lets `wsel_cursor_cell`, which reads the current positions and not the
    // targets, work on exact cell positions.
    if (g_wsel_map_scroll_frames != 0 || g_wsel_cursor_frames != 0) return;
    const std::int32_t pressed = wsel_menu_input().debounced_input;
    WselSprite* s = wsel_sprites();
    // Cancel is tested first, so it wins when confirm is pressed in the same frame.
    if ((pressed & k_cancel) != 0) {
        sound(k_sound_cancel);
        g_wsel_transition_timer = k_zoom_frames;
        set_rect(g_wsel_zoom_target, k_map_rect);
        set_rect(g_wsel_zoom_rect, k_screen_rect);
        g_wsel_state = WSEL_ZOOMING_OUT;
        return;
    }
    if ((pressed & k_confirm) != 0) {
        // A confirm cuts short a fade still in progress and sets its final values, even when the
        // cell is then refused.
        g_wsel_transition_timer = 0;
        s[WSEL_SPRITE_LAND_MAP].semi_trans = 0;
        s[WSEL_SPRITE_LAND_MAP].brightness = 0x80;
        s[WSEL_SPRITE_CURSOR].semi_trans = 1;
        s[WSEL_SPRITE_CURSOR].brightness = 0x80;
        const int cell = wsel_cursor_cell();
        // The range test comes first because the cell indexes the table. A refusal leaves the
        // state alone, so the player can go on choosing.
        if (cell < 0 || cell >= wsel_cell_count || g_wsel_cell_occupied[cell] != 0) {
            sound(k_sound_refused);
            return;
        }
        sound(k_sound_confirm);
        g_wsel_state = WSEL_CONFIRMING;
        g_wsel_mask_shade = 0;
        return;
    }
    // Both axes can step in one frame, yet the sound plays once, and not at all when the border
    // stops the step.
    const std::int32_t held = g_wsel_buttons_held;
    bool moved = false;
    if ((held & MENU_PAD_UP) != 0) moved |= step_axis(1, -1);
    if ((held & MENU_PAD_DOWN) != 0) moved |= step_axis(1, 1);
    if ((held & MENU_PAD_LEFT) != 0) moved |= step_axis(0, -1);
    if ((held & MENU_PAD_RIGHT) != 0) moved |= step_axis(0, 1);
    if (moved) sound(k_sound_cursor);
}

}  // namespace

// `p` refers to the frame's own cursor, which `wsel_main` reads afterwards to find where the
// frame's primitives end.
void wsel_draw_state(ScreenFrame& frame) {
    std::uint8_t*& p = frame.primitive_cursor;
    OT_TYPE* ot = &frame.ordering_table[0];
    switch (g_wsel_state) {
    case WSEL_ZOOMING_IN:
    case WSEL_ZOOMING_OUT:
        zooming(p, ot);
        break;
    case WSEL_ZOOMED_IN:
        set_rect(g_wsel_zoom_rect, g_wsel_zoom_target);
        p = wsel_draw_sprite(p, ot, WSEL_SPRITE_PROMPT);
        p = wsel_draw_zoom_quad(p, ot, 0x80, false);
        world_view(p, ot);
        break;
    case WSEL_CHOOSING:
        choosing(p, ot);
        break;
    case WSEL_CONFIRMING:
        confirming(p, ot);
        break;
    default:
        world_view(p, ot);
        break;
    }
}

// The two zooming states fall to the default case, so input can't interrupt them; `zooming` ends
// them by itself.
void wsel_state_input(void) {
    const std::int32_t pressed = wsel_menu_input().debounced_input;
    switch (g_wsel_state) {
    case WSEL_WORLD_VIEW:
        if ((pressed & k_confirm) != 0) {
            sound(k_sound_confirm);
            // Each zoom in starts from cell 200, whatever cell was under the cursor before a
            // cancel.
            wsel_reset_position();
            g_wsel_transition_timer = k_zoom_frames;
            set_rect(g_wsel_zoom_rect, k_map_rect);
            set_rect(g_wsel_zoom_target, k_screen_rect);
            g_wsel_state = WSEL_ZOOMING_IN;
        } else if ((pressed & k_cancel) != 0 && (options_byte() & k_home_land_pending) == 0) {
            sound(k_sound_cancel);
            g_wsel_exit_state = WSEL_RESULT_NAME_ENTRY;
        }
        break;
    case WSEL_ZOOMED_IN:
        // The held word, so a confirm held through the zoom goes straight on to choosing.
        if ((g_wsel_buttons_held & k_confirm) != 0) {
            sound(k_sound_confirm);
            g_wsel_state = WSEL_CHOOSING;
            g_wsel_transition_timer = k_fade_frames;
        }
        break;
    case WSEL_CHOOSING:
        choosing_input();
        break;
    case WSEL_CONFIRMING:
        if ((pressed & k_final_confirm) != 0) {
            sound(k_sound_confirm);
            // `choosing_input` has checked the cell, and nothing moves the cursor while
            // confirming, so the value is within 0 to 360.
            saved_game::write<std::int32_t>(offsetof(SavedGameLayout, world_map_cell), wsel_cursor_cell());
            g_wsel_exit_state = WSEL_RESULT_WORLD_MAP;
            options_byte() = static_cast<std::uint8_t>(options_byte() & ~k_home_land_pending);
        } else if ((pressed & k_cancel) != 0) {
            sound(k_sound_cursor);
            // The timer is still 0 from the confirm in `choosing_input`, so going back shows no
            // second fade.
            g_wsel_state = WSEL_CHOOSING;
        }
        break;
    default:
        break;
    }
}
