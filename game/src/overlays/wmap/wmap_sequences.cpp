// The world map's cooperative runtime: counted sequences and uncounted per-frame callbacks, both
// polled once a frame, and the frame in which only the callbacks run.
#include "overlays/wmap/wmap_sequences.h"

#include "cd/cd_queue.h"
#include "core/frame_wait.h"
#include "core/game_diagnostic.h"
#include "gpu/draw_labels.h"
#include "gpu/graphics_calls.h"
#include "libgte.h"
#include "overlays/wmap/wmap_frame_loop.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap_host.h"

namespace {

/// The vertical-blank wait of a callback-only frame.
constexpr int k_callback_frame_vsync = 4;

}  // namespace

void wmap_init_sequences(void) {
    for (int i = 0; i < wmap_sequence_slots; ++i) g_wmap_sequence_active[i] = 0;
    for (std::int32_t& active : g_wmap_callback_active) active = 0;
    for (int i = 0; i < wmap_actor_count; ++i) {
        g_wmap_sprite_actors[i].index = static_cast<std::int16_t>(i);
        g_wmap_sprite_actors[i].resource_index = -1;
        g_wmap_actor_animations[i].index = i;
    }
}

// The reset call's result is ignored: the slot stays active until its first per-frame call.
void wmap_start_sequence(WmapSequenceCallback callback) {
    for (int slot = 0; slot < wmap_sequence_slots; ++slot) {
        if (g_wmap_sequence_active[slot] != 0) continue;
        g_wmap_sequences[slot] = callback;
        g_wmap_sequence_active[slot] = 1;
        callback(1);
        ++g_wmap_sequence_count;
        return;
    }
    wmap_report_error();
}

// A sequence started during the pass lands in the lowest free slot: above the running one it gets
// its first frame in this pass, below it in the next.
void wmap_update_sequences(void) {
    for (int slot = 0; slot < wmap_sequence_slots; ++slot) {
        if (g_wmap_sequence_active[slot] == 0) continue;
        g_wmap_sequence_active[slot] = g_wmap_sequences[slot](0);
        if (g_wmap_sequence_active[slot] == 0) --g_wmap_sequence_count;
    }
}

void wmap_install_callback(WmapSequenceCallback callback) {
    for (int slot = 0; slot < wmap_callback_slots; ++slot) {
        if (g_wmap_callback_active[slot] != 0) continue;
        g_wmap_callbacks[slot] = callback;
        g_wmap_callback_active[slot] = 1;
        g_wmap_callback_active[slot] = callback(1);
        return;
    }
}

void wmap_update_callbacks(void) {
    for (int slot = 0; slot < wmap_callback_slots; ++slot)
        if (g_wmap_callback_active[slot] != 0) g_wmap_callback_active[slot] = g_wmap_callbacks[slot](0);
}

void wmap_render_callback_frame(void) {
    WmapFrame& frame = wmap_begin_frame();
    std::uint8_t* buffer = frame.packet_cursor;
    wmap_update_callbacks();
    sov_native_draw_label_part("WMAP sequence", 0, buffer, frame.packet_cursor);
    sov_graphics_wait(0);
    sov_time_wait(k_callback_frame_vsync);
    sov_graphics_set_display(&frame.disp_env);
    sov_graphics_set_drawing(&frame.draw_env);
    SetGeomScreen(g_wmap_projection_distance);
    sov_native_wmap_DrawOTag(&frame.ordering_table[wmap_ordering_table_entries - 1]);
    cdrom_process_state();
    sov_graphics_wait(0);
}

std::int32_t wmap_run_stepped_script(std::int32_t reset, const WmapSequenceStep* steps, std::int32_t last,
                                     std::int32_t& step, std::int32_t& timer) {
    if (reset != 0) {
        step = 1;
        timer = 1;
        return 1;
    }
    return wmap_run_step_entry(steps, step, static_cast<std::uint32_t>(last));
}

void wmap_end_script_at_null_step(void) {
    g_wmap_sequence_busy = 0;
    static bool noted = false;
    if (!noted) sov_native_note_undefined_path("world-map script: a null step entry ends its script");
    noted = true;
}

void wmap_step_wait(std::int32_t& step, std::int32_t& timer) {
    if (--timer == 0) ++step;
}
