// The built-in scripts: land entry, which starts the land-focus script and waits for it, land
// focus, which scrolls the view onto the cursor's cell and hides the interface before a land's
// effect plays, and land return, whose table the image fills but nothing in the game runs.
#include <climits>

#include "libgte.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/render/wmap_map_view.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_sequences.h"
#include "ruze/gte.h"

namespace {

constexpr std::int32_t k_entry_last = 3;
constexpr std::int32_t k_focus_last = 9;
constexpr std::int32_t k_cell_units = 160;
constexpr std::int32_t k_map_units = 81920;
constexpr std::int32_t k_depth_units = 24576;
constexpr std::int32_t k_centre_offset = 3932160;
constexpr std::uint32_t k_rtps = 0x180001;
/// Artifact 31's land keeps the interface panel while it is focused.
constexpr std::int32_t k_panel_kept_artifact = 31;

// 32-bit arithmetic as the console's: products wrap, a division by zero gives the MIPS quotient.
std::int32_t mul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
std::int32_t div(std::int32_t a, std::int32_t b) {
    if (b == 0) return a >= 0 ? -1 : 1;
    if (a == INT_MIN && b == -1) return INT_MIN;
    return a / b;
}

std::uint32_t project(std::int32_t x, std::int32_t y) {
    const SVECTOR point{static_cast<short>(x), static_cast<short>(y), 0, 0};
    Ruze_GteLdv0(&point);
    Ruze_GteCommand(k_rtps);
    std::uint32_t sxy = 0;
    Ruze_GteStsxy(&sxy);
    return sxy;
}

// The view's position in the map's model units.
std::int32_t view_units(std::int32_t position) {
    const std::int32_t scale = g_wmap_view.projection_scale;
    return div(mul(div(mul(position, k_map_units), scale), k_depth_units), scale);
}

void advance_focus(std::int32_t timer) {
    g_wmap_land_focus_timer = timer;
    ++g_wmap_land_focus_step;
}

}  // namespace

void wmap_load_map_camera(void) {
    MATRIX camera{};
    RotMatrix(&g_wmap_camera_rotation, &camera);
    TransMatrix(&camera, &g_wmap_camera_translation);
    SetRotMatrix(&camera);
    SetTransMatrix(&camera);
}

std::uint32_t wmap_project_view_position(void) {
    wmap_load_map_camera();
    return project(view_units(g_wmap_view.x), view_units(g_wmap_view.y));
}

std::int32_t wmap_run_land_entry(std::int32_t reset) {
    return wmap_run_stepped_script(reset, g_wmap_land_entry_steps, k_entry_last, g_wmap_land_entry_step,
                                   g_wmap_land_entry_timer);
}

std::int32_t wmap_run_land_focus(std::int32_t reset) {
    return wmap_run_stepped_script(reset, g_wmap_land_focus_steps, k_focus_last, g_wmap_land_focus_step,
                                   g_wmap_land_focus_timer);
}

void wmap_land_entry_reset(void) {
    g_wmap_land_entry_step = 1;
    g_wmap_land_entry_timer = 1;
}

// Starts the focus script with its reset done in place. With all 14 slots taken the busy flag
// is left alone (only the focus script clears it) and the entry script ends on its next frame.
void wmap_land_entry_start_focus(void) {
    for (int slot = 0; slot < wmap_sequence_slots; ++slot) {
        if (g_wmap_sequence_active[slot] != 0) continue;
        g_wmap_sequences[slot] = wmap_run_land_focus;
        g_wmap_sequence_active[slot] = 1;
        g_wmap_land_focus_step = 1;
        g_wmap_land_focus_timer = 1;
        ++g_wmap_sequence_count;
        g_wmap_sequence_busy = 1;
        ++g_wmap_land_entry_step;
        return;
    }
    wmap_report_error();
    g_wmap_land_entry_step = k_entry_last + 1;
}

// Advances by 2, past the finishing entry: the script ends on its next frame.
void wmap_land_entry_wait(void) {
    if (g_wmap_sequence_busy == 0) g_wmap_land_entry_step += 2;
}

void wmap_land_entry_finish(void) { ++g_wmap_land_entry_step; }

void wmap_land_focus_reset(void) {
    g_wmap_land_focus_step = 1;
    g_wmap_land_focus_timer = 1;
}

void wmap_begin_cell_focus(void) {
    g_wmap_sequence_busy = 1;
    wmap_select_mesh_motion(1);
    wmap_start_mesh_transition(1);
    g_wmap_view_scroll_mode = 2;
    const std::int16_t* offset = wmap_cursor_focus_offset();
    g_wmap_scroll_remaining_x = offset != nullptr ? offset[0] : 0;
    g_wmap_scroll_remaining_y = offset != nullptr ? offset[1] : 0;
    const std::uint32_t sxy = wmap_project_view_position();
    g_wmap_focus_origin_x = static_cast<std::int16_t>(sxy & 0xFFFF);
    g_wmap_focus_origin_y = static_cast<std::int16_t>(sxy >> 16);
    g_wmap_land_display_limit = 1;
    g_wmap_sprite_actors[0].target_shade = 0;
    advance_focus(4);
}

void wmap_land_focus_wait_2(void) { wmap_step_wait(g_wmap_land_focus_step, g_wmap_land_focus_timer); }

void wmap_land_focus_fade_out(void) {
    if (g_wmap_selected_artifact != k_panel_kept_artifact) g_wmap_screen_fade_mode = 2;
    g_wmap_status_panel_mode = 3;
    g_wmap_spirit_target_brightness = 0;
    advance_focus(2);
}

void wmap_land_focus_wait_4(void) { wmap_step_wait(g_wmap_land_focus_step, g_wmap_land_focus_timer); }

void wmap_land_focus_hold(void) { advance_focus(4); }

void wmap_land_focus_wait_6(void) { wmap_step_wait(g_wmap_land_focus_step, g_wmap_land_focus_timer); }

void wmap_land_focus_lock(void) {
    g_wmap_land_display_limit = 0;
    g_wmap_event_active = 1;
    g_wmap_carousel_mode = WMAP_CAROUSEL_SLIDE_OUT;
    advance_focus(8);
}

void wmap_land_focus_wait_8(void) { wmap_step_wait(g_wmap_land_focus_step, g_wmap_land_focus_timer); }

void wmap_project_focus_cell(void) {
    const SVECTOR point{static_cast<short>(wmap_cell_model_units(g_wmap_focus_cell_x, g_wmap_view.x)),
                        static_cast<short>(wmap_cell_model_units(g_wmap_focus_cell_y, g_wmap_view.y)), 0, 0};
    Ruze_GteLdv0(&point);
    Ruze_GteCommand(k_rtps);
}

void wmap_project_focus_position(void) {
    wmap_load_map_camera();
    wmap_project_focus_cell();
    Ruze_GteStsxy(&g_wmap_focus_screen_position);
    g_wmap_sequence_busy = 0;
    g_wmap_land_focus_step = k_focus_last + 1;
}

std::int32_t wmap_cell_model_units(std::int32_t cell, std::int32_t position) {
    const std::int32_t scale = g_wmap_view.projection_scale;
    const std::int32_t offset = mul(cell, k_cell_units) - div(mul(position, k_map_units), scale);
    return div(mul(offset, k_depth_units) - k_centre_offset, scale);
}

// Nothing starts the land return, so what its steps did is not known: each passes on to the next
// entry, and a table that ran would end after its finishing entry.
void wmap_land_return_reset(void) {
    g_wmap_land_return_step = 1;
    g_wmap_land_return_timer = 1;
}

void wmap_land_return_start(void) { ++g_wmap_land_return_step; }
void wmap_land_return_wait_sequences(void) { ++g_wmap_land_return_step; }
void wmap_land_return_scroll_back(void) { ++g_wmap_land_return_step; }
void wmap_land_return_wait_scroll(void) { ++g_wmap_land_return_step; }
void wmap_land_return_finish(void) { ++g_wmap_land_return_step; }
