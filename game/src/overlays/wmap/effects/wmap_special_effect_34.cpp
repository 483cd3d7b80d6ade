// Special effect 34, the show of special land events 4 to 8: a model recedes and spins away, the view
// tours the other lands of the five-land set and then the event's own, sprites slide in and show at
// the focus, and the world map leaves into the land. It runs as a per-frame callback; an event
// number outside 4 to 8 tours no land and scrolls nowhere, but the map is still reset and left.
#include "overlays/wmap/effects/wmap_special_effect_34.h"

#include "cd/cd_queue.h"
#include "overlays/wmap/effects/wmap_effect_event_steps.h"
#include "overlays/wmap/effects/wmap_effect_extra_steps.h"
#include "overlays/wmap/effects/wmap_effect_more_steps.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_map_view.h"
#include "overlays/wmap/render/wmap_models.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_state.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

const WmapScript k_top = WMAP_EFFECT_SCRIPT(special_effect_34);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(special_effect_34_timeline);
const WmapScript k_sequence[5] = {{},
                                  WMAP_EFFECT_SCRIPT(special_effect_34_sequence_1),
                                  WMAP_EFFECT_SCRIPT(special_effect_34_sequence_2),
                                  WMAP_EFFECT_SCRIPT(special_effect_34_sequence_3),
                                  WMAP_EFFECT_SCRIPT(special_effect_34_sequence_4)};

constexpr std::uint32_t k_screen_centre = 0x6900A4;  // x 164, y 105
constexpr std::int32_t k_effect = 34;
constexpr std::int32_t k_first_event = 4, k_set_size = 5;

// Flags and counters the family keeps in particle settings it draws no particles with.
std::int32_t& g_touring = g_wmap_particle_velocity_min;     // 1 while sequence 2 runs
std::int32_t& g_spinning = g_wmap_particle_lifetime_range;  // 1 while sequence 1 runs
std::int32_t& g_spin = g_wmap_particle_lifetime_min;        // added to the model's Y rotation each frame
std::int32_t& g_drift = g_wmap_particle_velocity_range;     // the model is drawn drift >> 4 rows down

bool event_in_set(void) {
    return g_wmap_special_land_event >= k_first_event && g_wmap_special_land_event < k_first_event + k_set_size;
}

// ---- Top script

// The cursor is put on (1, 1) for the show and put back after it, when the effect leaves the map.
// The Japanese disc's image keeps no saved cursor: its effect hides the map label instead, ends on
// the map and leaves the cursor where the show left it.
void save_cursor(void) {
#if SOV_JP
    wmap_set_map_label(-1);
#else
    g_wmap_special_effect_34_saved_cursor_column = g_wmap_cursor_column;
    g_wmap_special_effect_34_saved_cursor_row = g_wmap_cursor_row;
    g_wmap_cursor_column = 1;
    g_wmap_cursor_row = 1;
#endif
}

void scroll_back(void) {
    g_wmap_view_scroll_mode = 2;
    g_wmap_scroll_remaining_x = g_wmap_saved_view.x - g_wmap_view.x;
    g_wmap_scroll_remaining_y = g_wmap_saved_view.y - g_wmap_view.y;
}

void leave(void) {
    g_wmap_event_active = 0;
    wmap_reset_after_transition();
#if !SOV_JP
    g_wmap_exit_frame = 1;
    g_wmap_cursor_column = g_wmap_special_effect_34_saved_cursor_column;
    g_wmap_cursor_row = g_wmap_special_effect_34_saved_cursor_row;
#endif
}

// ---- Timeline

// The view scrolls to the event's own land, to the vehicle cell as it stands when that land is not
// on the map.
void scroll_to_event_land(void) {
    if (event_in_set()) {
        wmap_effect_find_land(g_wmap_special_effect_34_lands[g_wmap_special_land_event - k_first_event]);
        wmap_effect_scroll_to_vehicle_cell();
    }
}

void start_slide(void) {
    wmap_start_sequence(wmap_special_effect_34_run_sequence_3);
    g_wmap_special_effect_34_timeline_timer = 12;
}

// Once the scroll is done: the slide starts now if the model has finished, else once it has.
void start_slide_when_spun(void) {
    if (g_spinning == 0) {
        start_slide();
        g_wmap_special_effect_34_timeline_step = 8;
    } else {
        g_wmap_special_effect_34_timeline_step = 6;
    }
}

// ---- Sequence 1: the model recedes, brightens, then spins up and drifts off the screen.

constexpr std::int32_t k_far = 48000, k_recede = 2000, k_fade_step = 2, k_fade_limit = 64;
constexpr std::int32_t k_full_scale = 0x10080;

void draw_model(std::int32_t scale, std::int32_t y_offset) {
    PushMatrix();
    wmap_special_effect_34_set_model_transform(&g_wmap_effect_model_a_position, &g_wmap_effect_model_a_rotation);
    wmap_draw_model(g_wmap_load_buffer, 0, 4, 182, 0x7880, 1, scale, 0, y_offset, -1);
    PopMatrix();
}

void spin_body(std::int32_t spin_step, std::int32_t spin_limit, std::int32_t drift_step) {
    g_wmap_effect_model_a_rotation.vy = static_cast<short>(g_wmap_effect_model_a_rotation.vy + g_spin);
    g_spin = g_spin + spin_step < spin_limit ? g_spin + spin_step : spin_limit;
    g_drift -= drift_step;
    draw_model(k_full_scale, g_drift >> 4);
    wmap_script_wait(k_sequence[1]);
}

// ---- Sequence 2: the tour of the other four lands, in cyclic order after the event's own.

constexpr std::uint32_t k_tour_done = 10;

std::int32_t tour_land(std::int32_t k) {
    return g_wmap_special_effect_34_lands[(g_wmap_special_land_event - 3 + k) % k_set_size];
}

// Scrolls to the first of the lands k, k + 1, .. 3 that is on the map and waits on the step after;
// with none left, the tour ends.
void visit_from(std::int32_t k) {
    for (; event_in_set() && k < 4; ++k) {
        if (wmap_effect_find_land(tour_land(k)) == 0) continue;
        wmap_effect_scroll_to_vehicle_cell();
        g_wmap_special_effect_34_sequence_2_step = static_cast<std::uint32_t>(2 * k + 2);
        return;
    }
    g_touring = 0;
    g_wmap_special_effect_34_sequence_2_step = k_tour_done;
}

void wait_and_visit(std::int32_t k) {
    if (!wmap_effect_scrolling()) visit_from(k);
}

// ---- Sequences 3 and 4: the sliding sprite and the sprite at the focus.

constexpr WmapEffectSprite k_slide{5, 1, 1, 128, 128, 0, 8, 8};
constexpr WmapEffectSprite k_focus_sprite{6, 1, 0, 0, 128, 16, 8, 8};
constexpr std::int16_t k_slide_x = 230, k_slide_bottom = 119;
constexpr std::int16_t k_slide_dx = -128, k_slide_dy = 360;

std::int16_t position_y(std::uint32_t position) { return static_cast<std::int16_t>(position >> 16); }
std::uint32_t pack(std::int32_t x, std::int32_t y) {
    return static_cast<std::uint16_t>(x) | static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16;
}

void slide_body(void) { wmap_effect_sprite_body_at(k_sequence[3], k_slide, g_wmap_effect_sprite_position_a); }

}  // namespace

void wmap_special_effect_34_set_model_transform(VECTOR* translation, SVECTOR* rotation) {
    MATRIX matrix{};
    RotMatrix(rotation, &matrix);
    TransMatrix(&matrix, translation);
    SetRotMatrix(&matrix);
    SetTransMatrix(&matrix);
}

std::int32_t wmap_special_effect_34_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_special_effect_34_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
std::int32_t wmap_special_effect_34_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_special_effect_34_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_special_effect_34_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_special_effect_34_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }

void wmap_special_effect_34_step_00(void) { wmap_script_reset(k_top); }
void wmap_special_effect_34_step_01(void) {
    g_wmap_focus_screen_position = k_screen_centre;
    g_wmap_saved_view = g_wmap_view;
    save_cursor();
    wmap_queue_effect_resources(k_effect);
    wmap_script_next(k_top, 30);
}
void wmap_special_effect_34_step_02(void) { wmap_script_wait(k_top); }
void wmap_special_effect_34_step_03(void) {
    cdrom_wait_queue_empty();
    wmap_upload_tim(g_wmap_effect_texture_buffer_0);
    wmap_upload_tim(g_wmap_effect_texture_buffer_1);
    wmap_start_sequence(wmap_special_effect_34_run_timeline);
    g_wmap_sequence_busy = 1;
    wmap_script_advance(k_top);
}
void wmap_special_effect_34_step_04(void) {
    if (g_wmap_sequence_busy != 0) return;
    scroll_back();
    *k_top.step += 2;
}
void wmap_special_effect_34_step_05(void) {
    scroll_back();
    wmap_script_advance(k_top);
}
void wmap_special_effect_34_step_06(void) {
    if (wmap_effect_scrolling()) return;
    leave();
    *k_top.step += 2;
}
void wmap_special_effect_34_step_07(void) {
    leave();
    wmap_script_advance(k_top);
}

void wmap_special_effect_34_timeline_step_00(void) { wmap_script_reset(k_timeline); }
void wmap_special_effect_34_timeline_step_01(void) {
    g_wmap_event_active = 1;
    wmap_play_sound(59, 128);
    wmap_start_map_tint(0x703040);
    g_wmap_backdrop_target_level = 10;
    g_touring = 1;
    g_spinning = 1;
    wmap_start_sequence(wmap_special_effect_34_run_sequence_1);
    wmap_start_sequence(wmap_special_effect_34_run_sequence_2);
    wmap_script_advance(k_timeline);
}
void wmap_special_effect_34_timeline_step_02(void) {
    if (g_touring != 0) return;
    scroll_to_event_land();
    *k_timeline.step += 2;
}
void wmap_special_effect_34_timeline_step_03(void) {
    scroll_to_event_land();
    wmap_script_advance(k_timeline);
}
void wmap_special_effect_34_timeline_step_04(void) {
    if (!wmap_effect_scrolling()) start_slide_when_spun();
}
void wmap_special_effect_34_timeline_step_05(void) { start_slide_when_spun(); }
void wmap_special_effect_34_timeline_step_06(void) {
    if (g_spinning != 0) return;
    start_slide();
    *k_timeline.step += 2;
}
void wmap_special_effect_34_timeline_step_07(void) {
    start_slide();
    wmap_script_advance(k_timeline);
}
void wmap_special_effect_34_timeline_step_08(void) { wmap_script_wait(k_timeline); }
void wmap_special_effect_34_timeline_step_09(void) {
    wmap_start_sequence(wmap_special_effect_34_run_sequence_4);
    wmap_script_next(k_timeline, 90);
}
void wmap_special_effect_34_timeline_step_10(void) { wmap_script_wait(k_timeline); }
void wmap_special_effect_34_timeline_step_11(void) {
    wmap_start_map_tint(0x808080);
    g_wmap_backdrop_target_level = 16;
    wmap_script_next(k_timeline, 60);
}
void wmap_special_effect_34_timeline_step_12(void) { wmap_script_wait(k_timeline); }
void wmap_special_effect_34_timeline_finish(void) {
    g_wmap_sequence_busy = 0;
    wmap_script_advance(k_timeline);
}

void wmap_special_effect_34_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
void wmap_special_effect_34_sequence_1_step_01(void) {
    g_wmap_effect_model_a_rotation = g_wmap_zero_rotation;
    g_wmap_effect_model_a_position = {0, 0, 5000};
    g_wmap_effect_fade_a = 0;
    g_spin = 0;
    g_drift = 0;
    wmap_script_next(k_sequence[1], 60);
    wmap_special_effect_34_sequence_1_step_02();
}
void wmap_special_effect_34_sequence_1_step_02(void) {
    VECTOR& position = g_wmap_effect_model_a_position;
    position.vz = position.vz + k_recede < k_far ? position.vz + k_recede : k_far;
    draw_model(g_wmap_effect_fade_a, 0);
    g_wmap_effect_fade_a =
        g_wmap_effect_fade_a + k_fade_step <= k_fade_limit ? g_wmap_effect_fade_a + k_fade_step : k_full_scale;
    wmap_script_wait(k_sequence[1]);
}
void wmap_special_effect_34_sequence_1_step_03(void) {
    wmap_script_next(k_sequence[1], 180);
    wmap_special_effect_34_sequence_1_step_04();
}
void wmap_special_effect_34_sequence_1_step_04(void) { spin_body(4, 256, 2); }
void wmap_special_effect_34_sequence_1_step_05(void) {
    wmap_script_next(k_sequence[1], 30);
    wmap_special_effect_34_sequence_1_step_06();
}
void wmap_special_effect_34_sequence_1_step_06(void) { spin_body(1, 128, 300); }
void wmap_special_effect_34_sequence_1_step_07(void) {
    g_spinning = 0;
    wmap_script_advance(k_sequence[1]);
}

void wmap_special_effect_34_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
void wmap_special_effect_34_sequence_2_step_01(void) { visit_from(0); }
void wmap_special_effect_34_sequence_2_step_02(void) { wait_and_visit(1); }
void wmap_special_effect_34_sequence_2_step_03(void) { visit_from(1); }
void wmap_special_effect_34_sequence_2_step_04(void) { wait_and_visit(2); }
void wmap_special_effect_34_sequence_2_step_05(void) { visit_from(2); }
void wmap_special_effect_34_sequence_2_step_06(void) { wait_and_visit(3); }
void wmap_special_effect_34_sequence_2_step_07(void) { visit_from(3); }
void wmap_special_effect_34_sequence_2_step_08(void) { wait_and_visit(4); }
void wmap_special_effect_34_sequence_2_step_09(void) { visit_from(4); }

void wmap_special_effect_34_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
void wmap_special_effect_34_sequence_3_step_01(void) {
    wmap_effect_start_sprite(k_slide);
    g_wmap_effect_sprite_position_b = 0;
    if (position_y(g_wmap_effect_sprite_position_a) <= k_slide_bottom) {
        g_wmap_effect_sprite_position_b = pack(k_slide_dx, k_slide_dy);
        g_wmap_effect_sprite_position_a = pack(222, 22);
    } else {
        g_wmap_effect_sprite_position_a = pack(k_slide_x, 0);
    }
    wmap_script_next(k_sequence[3], 100);
    slide_body();
}
void wmap_special_effect_34_sequence_3_step_02(void) {
    if (position_y(g_wmap_effect_sprite_position_a) <= k_slide_bottom) {
        const auto bx =
            static_cast<std::int16_t>(static_cast<std::int16_t>(g_wmap_effect_sprite_position_b) + k_slide_dx);
        const auto by = static_cast<std::int16_t>(position_y(g_wmap_effect_sprite_position_b) + k_slide_dy);
        g_wmap_effect_sprite_position_b = pack(bx, by);
        g_wmap_effect_sprite_position_a = pack(bx / 16 + k_slide_x, by / 16);
    }
    slide_body();
}
void wmap_special_effect_34_sequence_3_step_03(void) {
    wmap_effect_fade_actors(k_slide.actor, 1, 0, 4);
    wmap_script_next(k_sequence[3], 32);
    slide_body();
}
void wmap_special_effect_34_sequence_3_step_04(void) { slide_body(); }
void wmap_special_effect_34_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_special_effect_34_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
void wmap_special_effect_34_sequence_4_step_01(void) { wmap_effect_sprite_setup(k_sequence[4], k_focus_sprite, 62); }
void wmap_special_effect_34_sequence_4_step_02(void) { wmap_effect_sprite_body(k_sequence[4], k_focus_sprite); }
void wmap_special_effect_34_sequence_4_step_03(void) {
    wmap_effect_sprite_fade(k_sequence[4], k_focus_sprite, 0, 2, 64);
}
void wmap_special_effect_34_sequence_4_step_04(void) { wmap_effect_sprite_body(k_sequence[4], k_focus_sprite); }
void wmap_special_effect_34_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }
