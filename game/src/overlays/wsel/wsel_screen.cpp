// The home-land selection's set-up and frame loop.
#include <cstdio>
#include <cstring>

#include "cd/cd_queue.h"
#include "core/frame_wait.h"
#include "core/ps1_memory.h"
#include "gpu/draw_hooks.h"
#include "gpu/draw_labels.h"
#include "gpu/graphics_calls.h"
#include "libgte.h"
#include "main/controller/controller.h"
#include "main/main_globals.h"
#include "overlays/screens/screen_fade.h"
#include "overlays/screens/screen_tim.h"
#include "overlays/screens/screens.h"
#include "overlays/title_frames.h"
#include "overlays/wsel/wsel_screen.h"

// The asm labels bind these names to symbols spelled differently, so the strings must match the
// symbols' definitions exactly.
extern std::int32_t wsel_last_input_state __asm__("sov_unit_wsel_g_last_input_state");
extern std::int32_t wsel_input_repeat_timer __asm__("sov_unit_wsel_g_input_repeat_timer");
extern std::int32_t wsel_debounced_input __asm__("sov_unit_wsel_g_debounced_input");

namespace {

// The field camera's position record: a flag and x, y, z.
constexpr std::size_t k_field_camera = 0x7b5200;
constexpr int k_ot_entries = screen_ordering_table_entries;

// Both are set at the head of each pass of the loop in `wsel_main`. `wsel_frame_draw_env` follows
// `s_drawn_with` without a check, so it may be called only once the loop has started.
const ScreenFrame* s_building = nullptr;
const ScreenFrame* s_drawn_with = nullptr;
bool s_cut_noted = false;

// Entry k is uploaded to the place that sprite record k names, so this order must agree with the
// records and with `WselSpriteIndex`.
std::uint8_t* const k_pictures[8] = {g_wsel_land_map_tim,    g_wsel_world_map_tim,      g_wsel_cursor_tim,
                                     g_wsel_world_overlay_tim, g_wsel_hero_tim_default, g_wsel_hero_tim_alternate,
                                     g_wsel_hero_shadow_tim, g_wsel_prompt_tim};

// Fills all 1024 by 512 pixels of video memory with black, so it must run before
// `upload_pictures`, whose pictures it would wipe. The fade starts from 0 and is given 256 as its
// target.
void set_up_frames(ScreenFrame& a, ScreenFrame& b) {
    a.clear_rect = RECT{0, 0, 320, 240};
    b.clear_rect = RECT{0, 232, 320, 240};
    RECT vram{0, 0, 1024, 512};
    sov_graphics_fill(&vram, 0, 0, 0);
    g_fade_current = {0, 0, 0};
    set_fade_target(256, 256, 256, 20);
    screen_set_up_environments(&a.disp_env, &a.draw_env, &b.disp_env, &b.draw_env);
}

void upload_pictures(void) {
    for (int k = 0; k < 8; ++k) {
        const WselSprite& s = wsel_sprites()[k];
        ScreenTim tim{};
        // A picture that can't be read is skipped, and the others are still uploaded.
        if (screen_tim_read(k_pictures[k], screen_image_bytes_left("wsel", k_pictures[k]), &tim))
            screen_upload_tim(tim, s.tpage_x, s.tpage_y, s.clut_x, s.clut_y);
    }
    sov_draw_wsel_loaded();
}

}  // namespace

WselSprite* wsel_sprites(void) { return reinterpret_cast<WselSprite*>(g_wsel_sprites); }

const MenuRepeatWords& wsel_menu_input(void) {
    static const MenuRepeatWords words{wsel_last_input_state, wsel_input_repeat_timer, wsel_debounced_input};
    return words;
}

const DRAWENV& wsel_frame_draw_env(void) { return s_drawn_with->draw_env; }

bool wsel_frame_sprite_room(const std::uint8_t* cursor, std::size_t bytes, int index) {
    // The pictures' pieces take at most three quarters of the frame's primitive area: the rest is
    // the hero's, the quads', the mask's and the margins'.
    if (s_building == nullptr) return true;
    const auto* start = reinterpret_cast<const std::uint8_t*>(s_building->primitives);
    // Pieces may end exactly on the limit. For an area of 1000 bytes it would be 1000 / 4 * 3 =
    // 750: with 700 used, 50 more fit and 51 don't.
    const std::size_t limit = sizeof s_building->primitives / 4 * 3;
    if (cursor >= start && static_cast<std::size_t>(cursor - start) + bytes <= limit) return true;
    if (!s_cut_noted) {
        std::fprintf(stderr,
                     "[sov-native] WSEL: sprite record %d of g_wsel_sprites is larger than a frame holds; its "
                     "picture is cut.\n",
                     index);
        s_cut_noted = true;
    }
    return false;
}

int wsel_cursor_cell(void) {
    // At the start position this gives (112 + 64 - 16) / 16 = 10 for the column and (64 + 112 -
    // 16) / 16 = 10 for the row, so cell 19 * 10 + 10 = 200. During a move the division truncates
    // to a cell on the way.
    const int column = (g_wsel_cursor[0] - g_wsel_map_scroll[0] - 16) / 16;
    const int row = (g_wsel_cursor[1] - g_wsel_map_scroll[1] - 16) / 16;
    return wsel_grid_cells * row + column;
}

// Sets current and target values alike and clears both counts, so no unfinished move carries on.
// The sprite records are written too, because `move_map` updates them only after a frame is drawn:
// 112 - 11 = 101 and 64 - 11 = 53.
void wsel_reset_position(void) {
    g_wsel_map_scroll[0] = g_wsel_map_scroll_target[0] = -64;
    g_wsel_map_scroll[1] = g_wsel_map_scroll_target[1] = -112;
    g_wsel_cursor[0] = g_wsel_cursor_target[0] = 112;
    g_wsel_cursor[1] = g_wsel_cursor_target[1] = 64;
    g_wsel_map_scroll_frames = 0;
    g_wsel_cursor_frames = 0;
    WselSprite* s = wsel_sprites();
    s[WSEL_SPRITE_CURSOR].x = 101;
    s[WSEL_SPRITE_CURSOR].y = 53;
    s[WSEL_SPRITE_LAND_MAP].x = -64;
    s[WSEL_SPRITE_LAND_MAP].y = -112;
}

int wsel_main(RenderContext* render) {
    auto* buffers = reinterpret_cast<WselRenderBuffer*>(render);
    g_wsel_render_context = buffers;
    g_wsel_buffer_index = 0;
    SetGeomScreen(1500);
    SetGeomOffset(160, 120);
    ScreenFrame* frames[2] = {&buffers[0].frame, &buffers[1].frame};
    set_up_frames(*frames[0], *frames[1]);
    g_wsel_state = WSEL_WORLD_VIEW;
    wsel_reset_position();
    init_pad_repeat(wsel_menu_input());
    upload_pictures();
    // The loop runs while this is 0, so a result left by an earlier run has to be cleared first.
    g_wsel_exit_state = 0;
    s_cut_noted = false;
    std::memset(sov_native_ram + k_field_camera, 0, 4 * sizeof(std::uint32_t));
    sov_native_wsel_ClearOTagR(frames[0]->ordering_table, k_ot_entries);
    sov_native_wsel_ClearOTagR(frames[1]->ordering_table, k_ot_entries);
    sov_time_wait(0);
    sov_graphics_set_display(&frames[0]->disp_env);
    update_controllers();
    sov_graphics_show(1);

    // The result is tested only at the top, so the frame in which the player confirms or leaves is
    // still submitted.
    for (int current = 0; g_wsel_exit_state == 0; current ^= 1) {
        ScreenFrame& frame = *frames[current];
        ScreenFrame& other = *frames[current ^ 1];
        // Must precede `wsel_draw_state`, since the room check and the drawing environment are
        // looked up through these pointers.
        s_building = &frame;
        s_drawn_with = &other;
        sov_native_wsel_ClearOTagR(frame.ordering_table, k_ot_entries);
        frame.primitive_cursor = reinterpret_cast<std::uint8_t*>(frame.primitives);
        sov_time_wait(1);
        update_and_draw_fade(&frame);
        // Drawing comes before the pad is read, so a state chosen by this frame's input is first
        // drawn in the next one.
        wsel_draw_state(frame);
        sov_native_draw_label_part("WSEL", 0, frame.primitives, frame.primitive_cursor);
        g_wsel_buttons_held = read_pad_buttons();
        update_menu_input(wsel_menu_input());
        wsel_state_input();
        sov_graphics_wait(0);
        set_controller_vsync_interval(2);
        sov_time_wait(2);
        sov_graphics_fill(&frame.clear_rect, 0, 0, 0);
        g_wsel_buffer_index = current == 0 ? 1 : 0;
        sov_graphics_set_display(&other.disp_env);
        sov_graphics_set_drawing(&other.draw_env);
        // The table was cleared in reverse order, so the walk starts at its last entry and ends at
        // entry 0. What the states link at entry 0 is therefore drawn last, over the other
        // entries.
        sov_native_wsel_DrawOTag(&frame.ordering_table[k_ot_entries - 1]);
        update_controllers();
        cdrom_process_state();
    }
    reset_controller_vsync_state();
    sov_time_wait(0);
    g_playtime_vsync_origin = static_cast<std::uint32_t>(sov_time_frames());
    return g_wsel_exit_state;
}
